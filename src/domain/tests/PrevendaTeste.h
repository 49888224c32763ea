#pragma once
#include "domain/pessoas/NEGCliente.h"
#include "domain/pessoas/NEGFuncionario.h"
#include "domain/prevenda/NEGPrevenda.h"
#include "TesteDominio.h"

#include <QDate>

namespace zv::teste {

// The registries every pre-sale test points to: units "UN" (whole units) and "KG" (fractions),
// tax rate "01", groups 1 and 2, supplier 10 (discount limit 10 % for natural persons, 8 % for
// legal ones), employees 5 (salesperson ANA) and 6 (manager BETO), customers 20 (retail, natural
// person) and 21 (wholesale, legal person).
class PrevendaTeste : public TesteDominio {
protected:
    void SetUp() override
    {
        TesteDominio::SetUp();
        sql(QStringLiteral("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado, numero) VALUES "
                           "('UN', 'UNIDADE', 1, 1), ('KG', 'QUILO', 0, 2)"));
        sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor, nrReducao) VALUES ('01', 'N', 18, 0)"));
        sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'BEBIDAS'), (2, 'LIMPEZA')"));
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES "
                           "(5, 'ANA', 'U', 'F', 'S'), (6, 'BETO', 'U', 'F', 'S'), (10, 'DISTRIBUIDORA ALFA', 'F', 'J', 'S'), "
                           "(20, 'CLIENTE VAREJO', 'C', 'F', 'S'), (21, 'CLIENTE ATACADO', 'C', 'J', 'S')"));
        sql(QStringLiteral("INSERT INTO Funcionario (cdPessoa, nmFuncionario) VALUES (5, 'ANA VENDEDORA'), (6, 'BETO GERENTE')"));
        sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa, dsFlag, DescontoMaxPFisica, DescontoMaxPJuridica) VALUES (10, 'N', 10, 8)"));
        sql(QStringLiteral("INSERT INTO Cliente (cdPessoa, dsAtacado) VALUES (20, 'N'), (21, 'S')"));
    }

    // An active product of supplier 10 with its promotion slot (off).
    void produto(int cd, const QString& nome, double estoque = 10, double preco = 10, double atacado = 9,
                 const char* unidade = "UN", int grupo = 1)
    {
        insere("Produto", {{"cdProduto", cd}, {"nmProduto", nome}, {"dsAtivo", "S"}, {"dsCodTributacao", "01"},
                           {"dsUnidade", unidade}, {"cdGrupo", grupo}, {"cdPessoa", 10}, {"dsTIPO_ITEM", "00"},
                           {"nrQtdReal", estoque}, {"vlPreco", preco}, {"vlAtacado", atacado}, {"tipoComposicao", 0}});
        insere("ItePromocao", {{"cdProduto", cd}, {"dsPromocao", "N"}, {"vlPreco", 0}, {"vlAtacado", 0}});
    }

    // A stored pre-sale header of salesperson 5 and customer 20.
    void cabecalho(int nr, const char* impresso = "N", int nrObjeto = 0)
    {
        insere("Orcamento", {{"nrOrcamento", nr}, {"cdPessoa", 5}, {"cdCliente", 20}, {"dsImpresso", impresso},
                             {"dtEmissao", QDate(2026, 3, 16)}, {"nrObjeto", nrObjeto}, {"nrDesconto", 0}});
    }

    // A stored line: `liquido` the net unit price (vlPreco), `bruto` the gross one (vlDesconto).
    void linha(int nr, int pos, int cdProduto, double qtd, double liquido, double bruto, const char* situacao = "",
               QVariant descontoItem = {}, QVariant itemPromocao = {})
    {
        insere("IteOrcamento", {{"nrOrcamento", nr}, {"cdIteLcto", pos}, {"cdProduto", cdProduto}, {"nrQtd", qtd},
                                {"vlPreco", liquido}, {"vlDesconto", bruto}, {"dsSituacao", situacao},
                                {"descontoItem", descontoItem}, {"itemPromocao", itemPromocao}});
    }

    // An item of product `cd` as the sale screen fills it.
    static TItemPrevenda item(int cd, double quantidade, double liquido, double bruto)
    {
        TItemPrevenda i(cd);
        i.setquantidade(quantidade);
        i.setprecoVenda(liquido);
        i.setprecoBruto(bruto);
        return i;
    }

    // A new pre-sale number `nr` of salesperson 5 for customer 20, issued 16/03/2026.
    static TPrevenda nova(int nr, QList<TItemPrevenda> itens = {})
    {
        TPrevenda p;
        p.setnumeroPrevenda(nr);
        p.setvendedor(TNEGFuncionario::getFuncionario(5));
        p.setCliente(TNEGCliente::getCliente(20, false));
        p.setdataEmissao(QDateTime(QDate(2026, 3, 16), QTime(9, 30)));
        p.itens = itens;
        return p;
    }

    int conta(const char* tabela, int nr)
    {
        return um(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE nrOrcamento = :n").arg(QLatin1String(tabela)), {{"n", nr}}).toInt();
    }
};

} // namespace zv::teste
