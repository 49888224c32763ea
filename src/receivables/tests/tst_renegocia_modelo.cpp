#include "receivables/renegociacao/CartaReformulacao.h"
#include "TextoTeste.h"
#include "receivables/renegociacao/ReformulacaoParcelas.h"
#include "receivables/renegociacao/RelDupliReformula.h"
#include "receivables/renegociacao/SacadoDuplicata.h"

#include <gtest/gtest.h>

using namespace zv::receber;
using zv::teste::moeda;
using zv::teste::u;

namespace {

QStringList valores(const QList<LinhaNova>& l)
{
    QStringList v;
    for (const auto& x : l)
        v.append(x.valor.formata(2, false));
    return v;
}

} // namespace

// The schedule: equal parts rounded to cents, a fixed first value, documents within ten
// characters, due dates by plain calendar days.
TEST(RenegociaModelo, MontaParcelas)
{
    const QDate d1(2026, 1, 31);
    struct Caso {
        int n;
        const char* total;
        const char* primeiro;
        QString base;
        QStringList valores;
        QStringList documentos;
    } casos[] = {
        {3, "100,00", "0,00", u("1234"), {u("33,33"), u("33,33"), u("33,33")}, {u("1234/1.3"), u("1234/2.3"), u("1234/3.3")}},
        {4, "100,00", "40,00", u("77"), {u("40,00"), u("20,00"), u("20,00"), u("20,00")}, {}},
        {1, "58,90", "0,00", u("555"), {u("58,90")}, {u("555/1.1")}},
    };
    for (const Caso& c : casos) {
        ParametrosMontagem p;
        p.quantidade = c.n;
        p.primeiroVencimento = d1;
        p.primeiroValor = moeda(c.primeiro);
        p.total = moeda(c.total);
        p.intervalo = 30;
        p.base = c.base;
        p.vendedor = u("40");
        const auto l = montaReformulacao(p);
        ASSERT_EQ(l.size(), c.n);
        EXPECT_EQ(valores(l), c.valores) << c.n;
        for (int k = 0; k < l.size(); ++k) {
            EXPECT_EQ(l[k].ordinal, k + 1);
            EXPECT_EQ(l[k].vencimento, d1.addDays(30 * k)); // 31/01 + 30 = 02/03: no month arithmetic
            EXPECT_EQ(l[k].vendedor, u("40"));
            if (!c.documentos.isEmpty()) {
                EXPECT_EQ(l[k].documento, c.documentos[k]);
            }
        }
    }
    ParametrosMontagem nada;
    nada.quantidade = 0;
    EXPECT_TRUE(montaReformulacao(nada).isEmpty());
}

// A base of six characters with ten instalments: every document keeps its last ten characters.
TEST(RenegociaModelo, DocumentoGuardaOsUltimosDezCaracteres)
{
    EXPECT_EQ(documentoReformulado(u("123456"), 10, 10), u("3456/10.10"));
    EXPECT_EQ(documentoReformulado(u("123456"), 9, 10), u("23456/9.10"));
    EXPECT_EQ(documentoReformulado(u("1234567"), 2, 12), u("34567/2.12"));
}

// Observations are kept over a rebuild unless a charge type is chosen.
TEST(RenegociaModelo, ObservacoesNaRemontagem)
{
    ParametrosMontagem p;
    p.quantidade = 2;
    p.total = moeda("10,00");
    p.primeiroVencimento = QDate(2026, 5, 1);
    QList<LinhaNova> atual(1);
    atual[0].observacao = u("entrada");
    EXPECT_EQ(montaReformulacao(p, atual)[0].observacao, u("entrada"));
    p.comCobranca = true;
    EXPECT_TRUE(montaReformulacao(p, atual)[0].observacao.isEmpty());
}

// The rounding cent: missing, raised on the first; over, lowered on the last; more than a cent apart,
// nothing changes (the user is asked).
TEST(RenegociaModelo, AjustaCentavo)
{
    struct Caso {
        QStringList antes;
        const char* total;
        QStringList depois;
    } casos[] = {
        {{u("33,33"), u("33,33"), u("33,33")}, "100,00", {u("33,34"), u("33,33"), u("33,33")}},
        {{u("66,67"), u("66,67"), u("66,67")}, "200,00", {u("66,67"), u("66,67"), u("66,66")}},
        {{u("30,00"), u("30,00")}, "70,00", {u("30,00"), u("30,00")}},
        {{u("50,00"), u("50,00")}, "100,00", {u("50,00"), u("50,00")}},
    };
    for (const Caso& c : casos) {
        QList<LinhaNova> l;
        for (const QString& v : c.antes) {
            LinhaNova n;
            n.valor = zv::Currency::deTexto(v);
            l.append(n);
        }
        ajustaCentavo(l, moeda(c.total));
        EXPECT_EQ(valores(l), c.depois) << c.total;
    }
}

// The checks of the save: documents present and distinct (as stored: without blanks, ten
// characters), due dates rising.
TEST(RenegociaModelo, VerificaLinhasNovas)
{
    auto linhas = [](std::initializer_list<std::pair<const char*, QDate>> l) {
        QList<LinhaNova> r;
        for (const auto& [d, v] : l) {
            LinhaNova n;
            n.documento = u(d);
            n.vencimento = v;
            r.append(n);
        }
        return r;
    };
    const QDate a(2026, 4, 1), b(2026, 5, 1), c(2026, 6, 1);
    const QString doc = u("Erro na digitação dos nº de documento!");
    const QString datas = u("Erro nas datas!");
    EXPECT_FALSE(verificaLinhasNovas(linhas({{"1/1.3", a}, {"1/2.3", b}, {"1/3.3", c}})));
    EXPECT_EQ(verificaLinhasNovas(linhas({{"1/1.3", a}, {"", b}})), doc);
    EXPECT_EQ(verificaLinhasNovas(linhas({{"1/1.3", a}, {"1/1.3", b}})), doc);
    // Not next to each other, or equal once cut to ten characters: the instalments' key would collide.
    EXPECT_EQ(verificaLinhasNovas(linhas({{"X", a}, {"Y", b}, {"X", c}})), doc);
    EXPECT_EQ(verificaLinhasNovas(linhas({{"ABCDEFGHIJ1", a}, {"ABCDEFGHIJ2", b}})), doc);
    EXPECT_EQ(verificaLinhasNovas(linhas({{"1/1.3", a}, {"1/2.3", a}})), datas);
    EXPECT_EQ(verificaLinhasNovas(linhas({{"1/1.3", b}, {"1/2.3", a}})), datas);
}

// The letter's closing text: the new instalments, the total line, the first piece of each
// observation line and the signature.
TEST(RenegociaModelo, LinhasDaCarta)
{
    const QList<NovaParcelaCarta> novas = {{u("000001/1.3"), QDate(2026, 4, 1), moeda("33,34")},
                                           {u("000001/2.3"), QDate(2026, 5, 1), moeda("33,33")},
                                           {u("000001/3.3"), QDate(2026, 5, 31), moeda("33,33")}};
    const QString longa = u("Acordo feito com o cliente em loja, com desconto de juros negociado e parcelas novas");
    ASSERT_GT(longa.size(), 80);
    const QStringList l = linhasCarta(novas, {longa.left(80), u("Curta")});
    EXPECT_EQ(l[0], u("     "));
    EXPECT_EQ(l[1], u("DUPLICATA             VENCIMENTO               VALOR"));
    EXPECT_EQ(l[2], u("000001/1.3") + QString(12, u' ') + u("01/04/2026") + QString(15, u' ') + u("33,34"));
    EXPECT_EQ(l[5], u("   Total --->") + QString(34, u' ') + u("100,00"));
    // 80 characters: pieces of at most 60, broken at a blank, every one printed.
    EXPECT_LE(l[6].size(), 60);
    EXPECT_TRUE(longa.startsWith(l[6] + u(" ")));
    EXPECT_EQ(l[6] + u(" ") + l[7], longa.left(80));
    EXPECT_EQ(l[8], u("Curta"));
    EXPECT_EQ(l.last(), u("    Atenciosamente, _________________________________"));
    EXPECT_EQ(l.size(), 2 + 3 + 1 + 3 + 5 + 1);

    // Tabs read as blanks and trailing blanks dropped, before and after the wrap.
    EXPECT_EQ(primeiroPedaco(u("Entrada\tem dinheiro   ")), u("Entrada em dinheiro"));
    EXPECT_EQ(primeiroPedaco(QString(58, u'a') + u("  bbbb"), 60), QString(58, u'a'));
    EXPECT_EQ(pedacosObservacoes({longa.left(80), u("Curta\t")}), (QStringList{l[6], l[7], u("Curta")}));
    // A line of 150 characters without a blank: three pieces of 60, 60 and 30.
    EXPECT_EQ(pedacosObservacoes({QString(150, u'x')}), (QStringList{QString(60, u'x'), QString(60, u'x'), QString(30, u'x')}));
}

// The duplicates of the schedule: the invoice number from the selection row of the same position.
TEST(RenegociaModelo, DuplicatasDoQuadro)
{
    LinhaSelecao s;
    s.pedido = u("123");
    QList<LinhaNova> novas(5);
    for (int k = 0; k < 5; ++k) {
        novas[k].documento = u(" 123/%1.5 ").arg(k + 1);
        novas[k].valor = moeda("20,00");
    }
    const auto d = duplicatasReformulacao(10, u("ANA"), moeda("100,00"), {s}, novas, {u("obs")}, QDate(2026, 3, 16));
    ASSERT_EQ(d.size(), 5);
    EXPECT_EQ(d[0].numeroFatura, u("123"));
    for (int k = 1; k < 5; ++k)
        EXPECT_TRUE(d[k].numeroFatura.isEmpty());
    EXPECT_EQ(d[1].nrOrdem, u("123/2.5"));
    EXPECT_EQ(d[0].valorFatura, moeda("100,00"));
}

// Debtor document and amount in words of the duplicate.
TEST(RenegociaModelo, CpfCnpjEExtenso)
{
    EXPECT_EQ(formataCpfCnpjDuplicata(u("12345678901")), u("123.456.789-01"));
    EXPECT_EQ(formataCpfCnpjDuplicata(u("12345678000190")), u("12.345.678/0001-90"));
    EXPECT_EQ(formataCpfCnpjDuplicata(u("12.345.678/0001-90")), u("12.345.678/0001-90"));
    EXPECT_EQ(formataCpfCnpjDuplicata(u("123")), u("123"));
    EXPECT_EQ(formataCpfCnpjDuplicata(u("123.456.789-01")), u("123.456.789-01"));
    // An alphanumeric CNPJ is grouped whole (it printed as stored, without its points).
    EXPECT_EQ(formataCpfCnpjDuplicata(u("12ABC34501DE35")), u("12.ABC.345/01DE-35"));
    // "1234,56" has seven characters: five blanks before it.
    EXPECT_EQ(extensoDuplicata(moeda("1234,56")), u("HUM MIL  E DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS"));
    EXPECT_EQ(extensoDuplicata(moeda("33,34")), u("TRINTA E TRES REAIS E TRINTA E QUATRO CENTAVOS"));
    // Longer than twelve characters: no words.
    EXPECT_TRUE(extensoDuplicata(moeda("12345678901,00")).isEmpty());
}
