#pragma once
#include "platform/core/Currency.h"
#include "platform/db/Relogio.h"
#include "domain/fidelidade/Premio.h"
#include "domain/pessoas/NEGCliente.h"
#include "domain/pessoas/NegFator.h"
#include "TesteDominio.h"

#include <QDateTime>

namespace zv::teste {

inline QDateTime em(int dia, int mes, int h = 0, int m = 0) { return QDateTime(QDate(2026, mes, dia), QTime(h, m)); }
inline zv::Currency reais(const char* texto) { return zv::Currency::deTexto(QString::fromLatin1(texto)); }

// The loyalty tests: the server's clock reads Monday 16/03/2026 10:00 while the workstation's
// reads 30/04/2026, so a rule that takes the workstation's date gives another answer.
// Prize types 1 "R$" and 2 "%"; product 7 "CAFETEIRA" (retail 89,90) and 8 "BRINDE INATIVO"
// (inactive, no stock); customer 50 "MARIA DA SILVA" (CPF 12345678909) joined factor "UM POR
// REAL" (1 point a real, 30 days) on 01/03 and holds 150 points from one sale on 10/03.
class TesteFidelidade : public TesteDominio {
protected:
    static constexpr int Cliente = 50;

    void SetUp() override
    {
        TesteDominio::SetUp();
        zv::db::Relogio::fixaEstacao(em(30, 4, 15, 0));
        insere("TipoValorPremio", {{"idTipo", 1}, {"dsTipo", QStringLiteral("R$")}});
        insere("TipoValorPremio", {{"idTipo", 2}, {"dsTipo", QStringLiteral("%")}});
        insere("Aliquotas", {{"dsCodTributacao", QStringLiteral("01")}, {"dsFlag", QStringLiteral("S")}, {"vlValor", 18}});
        produto(7, QStringLiteral("CAFETEIRA"), 89.9, true, 5);
        produto(8, QStringLiteral("BRINDE INATIVO"), 10, false, 0);

        TFator f;
        f.setdsFator(QStringLiteral("UM POR REAL"));
        f.setvlFator(reais("1"));
        f.setdiasExpiracao(30);
        TNegFator::SalvaFator(f);
        const QVariant idFator = um(QStringLiteral("SELECT MAX(idFator) FROM Fator"));
        insere("Pessoa", {{"cdPessoa", Cliente}, {"nmPessoa", QStringLiteral("MARIA DA SILVA")}, {"Ser", QStringLiteral("C")},
                          {"Existir", QStringLiteral("F")}, {"dsAtivo", QStringLiteral("S")}});
        insere("P_Fisica", {{"cdPessoa", Cliente}, {"dsCpf", QStringLiteral("12345678909")}});
        insere("Cliente", {{"cdPessoa", Cliente}, {"idFator", idFator}, {"dtFidelizacao", QDate(2026, 3, 1)}});
        venda("V1", Cliente, em(10, 3, 9, 0), "150");
    }

    void produto(int cd, const QString& nome, double preco, bool ativo, double estoque)
    {
        insere("Produto", {{"cdProduto", cd}, {"nmProduto", nome}, {"dsAtivo", QString::fromLatin1(ativo ? "S" : "N")},
                           {"dsCodTributacao", QStringLiteral("01")}, {"vlPreco", preco}, {"nrQtdContab", estoque}});
        insere("ItePromocao", {{"cdProduto", cd}, {"dsPromocao", QStringLiteral("N")}, {"vlPreco", 0}, {"vlAtacado", 0}});
    }

    // A paid sale of the customer: the launch and its cash row.
    void venda(const char* numero, int cd, const QDateTime& momento, const char* valor, const QVariant& cancelado = {})
    {
        insere("Lancto", {{"dsLancamento", QString::fromLatin1(numero)}, {"cdPessoa", cd}, {"dsStatus", QStringLiteral("F")},
                          {"dtEmissao", momento.date()}, {"dtDataHora", momento}, {"dsCancelado", cancelado}});
        insere("Caixa", {{"dsLancamento", QString::fromLatin1(numero)}, {"cdPessoa", cd}, {"dsStatus", QStringLiteral("F")},
                         {"vlValor", reais(valor).paraVariant()}, {"dsExtenso", QStringLiteral("Dinheiro")},
                         {"dsCaixa", QStringLiteral("Venda de Produtos")}});
    }

    // A prize stored as given (value and product as they are); answers its key.
    int premio(const QString& ds, int pontos, const QDate& inicio, const QDate& fim, int idTipo = 1,
               const char* valor = "10", const QVariant& cdProduto = {})
    {
        insere("Premio", {{"dsPremio", ds}, {"nrPontos", pontos}, {"idTipo", idTipo},
                          {"vlValor", valor ? reais(valor).paraVariant() : QVariant()}, {"cdProduto", cdProduto},
                          {"dtInicio", inicio.isValid() ? QVariant(inicio) : QVariant()},
                          {"dtFinal", fim.isValid() ? QVariant(fim) : QVariant()}});
        return um(QStringLiteral("SELECT MAX(idPremio) FROM Premio")).toInt();
    }

    TCliente cliente(int cd = Cliente)
    {
        const auto c = TNEGCliente::getCliente(cd, false);
        EXPECT_TRUE(c) << cd;
        return c.value_or(TCliente());
    }
};

inline QList<int> chaves(const QList<TPremio>& premios)
{
    QList<int> r;
    for (const TPremio& p : premios)
        r << p.idPremio();
    return r;
}

} // namespace zv::teste
