#pragma once
#include "TesteReceber.h"
#include "NomeadosTeste.h"

// The receivables tests with a card administrator (20, "Rede Adm") and two of its brands: 21
// "VISA" (credit 3 %, debit 1,5 %, store instalments 2,5 %, administrator instalments 4 %) and 22
// "MASTER".
class TesteCartaoBaixa : public TesteReceber {
protected:
    void SetUp() override
    {
        TesteReceber::SetUp();
        pessoa(10, u("Ana Cliente"));
        pessoa(20, u("Rede Adm"), u("A"));
        insere(u("admCartao"), {{"cdPessoa", 20}, {"Prioridade", 1}});
        cartao(21, u("Visa"), 3.0, 1.5, 2.5, 4.0);
        cartao(22, u("Master"), 2.0, 1.0, 2.0, 3.0);
        zv::teste::poeCentrosDaLoja(db());
        zv::teste::poePessoas(db(), {7});
    }
    void cartao(int codigo, const QString& nome, double credito, double debito, double loja, double adm)
    {
        pessoa(codigo, nome, u("T"));
        insere(u("Cartao"), {{"cdPessoa", codigo}, {"nrTaxa", credito}, {"nrTaxa20", debito}, {"nrTaxa11", loja},
                             {"nrTaxa12", adm}, {"idAdm", 20}, {"dsStatus", u("S")}});
    }
    static QString m(const QVariant& v) { return zv::Currency::deVariant(v).formata(); }
};
