// The payments and bills of a supplier NF-e turned into the payment form's installments.
#include "platform/core/Erro.h"
#include "TextoTeste.h"
#include "receipt/xml/PagamentosXML.h"

#include <gtest/gtest.h>

using namespace zv::recebimento::xml;
using zv::teste::moeda;

namespace {

const QDate Hoje(2026, 3, 16);

// An NF-e with its default namespace; `pag` and `cobr` are the groups' inner XML.
QByteArray nfe(const QString& pag, const QString& cobr, bool proc = true)
{
    const QString nota = QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe35\" versao=\"4.00\">"
                                        "<ide><nNF>4321</nNF></ide>%1%2</infNFe></NFe>")
                             .arg(cobr.isEmpty() ? QString() : QStringLiteral("<cobr>") + cobr + QStringLiteral("</cobr>"),
                                  pag.isEmpty() ? QString() : QStringLiteral("<pag>") + pag + QStringLiteral("</pag>"));
    return (proc ? QStringLiteral("<?xml version=\"1.0\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">")
                       + nota + QStringLiteral("<protNFe/></nfeProc>")
                 : nota)
        .toUtf8();
}

QString detPag(const char* tPag, const char* vPag)
{
    return QStringLiteral("<detPag><indPag>0</indPag><tPag>%1</tPag><vPag>%2</vPag></detPag>")
        .arg(QString::fromLatin1(tPag), QString::fromLatin1(vPag));
}

QString dup(const char* n, const char* venc, const char* v)
{
    return QStringLiteral("<dup><nDup>%1</nDup><dVenc>%2</dVenc><vDup>%3</vDup></dup>")
        .arg(QString::fromLatin1(n), QString::fromLatin1(venc), QString::fromLatin1(v));
}

FaturasXML le(const QByteArray& xml, const QString& nota = QStringLiteral("100"), double acrescimo = 0)
{
    return retornaFaturas(leDocumento(xml), nota, Hoje, acrescimo);
}

void confere(const LinhaFatura& l, int parcela, const char* documento, const char* valor, const QDate& venc, const char* tipo)
{
    EXPECT_EQ(l.parcela, parcela);
    EXPECT_EQ(l.documento, QString::fromLatin1(documento));
    EXPECT_EQ(l.valor, moeda(valor)) << l.valor.formata().toStdString();
    EXPECT_EQ(l.vencimento, venc);
    EXPECT_EQ(l.tipo, QString::fromLatin1(tipo));
}

} // namespace

// A cheque payment and two bills: the cheque only fills its amount and row 1, both bills stay
// installments of their own (the form keeps its instalment option).
TEST(XmlPagamentos, ChequeEDuasDuplicatas)
{
    const FaturasXML f = le(nfe(detPag("02", "100.00"), dup("001", "2026-04-15", "450.50") + dup("002", "2026-05-15", "449.50")));
    ASSERT_EQ(f.linhas.size(), 3);
    confere(f.linhas[0], 1, "100-A", "100,00", Hoje, "");
    confere(f.linhas[1], 2, "100-B", "450,50", QDate(2026, 4, 15), "Duplicata");
    confere(f.linhas[2], 3, "100-C", "449,50", QDate(2026, 5, 15), "Duplicata");
    EXPECT_EQ(f.cheque, moeda("100,00"));
    EXPECT_TRUE(f.dinheiro.ehZero());
    EXPECT_TRUE(f.deposito.ehZero());
    EXPECT_EQ(f.valorParcelado, moeda("900,00"));
}

// Several payments of one means add up in their field and in row 1; each means keeps its own sum.
TEST(XmlPagamentos, PagamentosDoMesmoMeioSeSomam)
{
    const FaturasXML f = le(nfe(detPag("01", "50.00") + detPag("01", "50.00") + detPag("17", "20.10") + detPag("18", "4.90")
                                    + detPag("02", "5.00"),
                                dup("1", "2026-04-15", "10.00")));
    EXPECT_EQ(f.dinheiro, moeda("100,00"));
    EXPECT_EQ(f.deposito, moeda("25,00"));
    EXPECT_EQ(f.cheque, moeda("5,00"));
    ASSERT_EQ(f.linhas.size(), 2);
    confere(f.linhas[0], 1, "100-A", "130,00", Hoje, "");
    EXPECT_EQ(f.valorParcelado, moeda("10,00"));
}

// Cards come after the bills, due today, and count in the instalment amount; the surcharge raises it.
TEST(XmlPagamentos, CartoesDepoisDasDuplicatasEAcrescimo)
{
    const QByteArray xml = nfe(detPag("03", "30.00") + detPag("04", "20.00") + detPag("99", "7.00"),
                               dup("1", "2026-04-15", "25.00") + dup("2", "2026-05-15", "25.00"), false);
    FaturasXML f = le(xml);
    ASSERT_EQ(f.linhas.size(), 4);
    confere(f.linhas[0], 1, "100-A", "25,00", QDate(2026, 4, 15), "Duplicata");
    confere(f.linhas[2], 3, "100-C", "30,00", Hoje, "Cartao");
    confere(f.linhas[3], 4, "100-D", "20,00", Hoje, "Cartao");
    EXPECT_EQ(f.valorParcelado, moeda("100,00"));
    f = le(xml, QStringLiteral("100"), 10);
    EXPECT_EQ(f.valorParcelado, moeda("110,00"));
}

// Only bills, no payment group: read from row 1; the invoice number of the file when none is given.
TEST(XmlPagamentos, SoDuplicatasENumeroDoArquivo)
{
    const FaturasXML f = le(nfe(QString(), dup("1", "2026-04-15", "60.00")), QString());
    ASSERT_EQ(f.linhas.size(), 1);
    confere(f.linhas[0], 1, "4321-A", "60,00", QDate(2026, 4, 15), "Duplicata");
}

// A file with neither a handled payment nor a bill fails as a whole and hands nothing back; so
// does a bill with an invalid due date.
TEST(XmlPagamentos, SemFaturasFalhaInteiro)
{
    const struct {
        const char* nome;
        QByteArray xml;
        const char* mensagem;
    } casos[] = {
        {"boleto sem cobr", nfe(detPag("15", "100.00"), QString()), "Fatura(s) não encontrada(s) no xml."},
        {"nada", nfe(QString(), QString()), "Fatura(s) não encontrada(s) no xml."},
        {"data inválida", nfe(detPag("01", "10.00"), dup("1", "2026-02-30", "5.00")), "Data de vencimento inválida no xml: 2026-02-30"},
        {"sem NF-e", QByteArray("<outro><infNFe/></outro>"), "O arquivo selecionado não contém uma NF-e (elemento infNFe)."},
        // An amount the NF-e cannot hold is refused, never read as another amount.
        {"expoente", nfe(detPag("01", "1e3"), QString()), "Valor inválido no xml (vPag): 1e3"},
        {"vírgula", nfe(detPag("01", "10.00"), dup("1", "2026-04-15", "1,250")), "Valor inválido no xml (vDup): 1,250"},
        {"letra", nfe(detPag("01", "12.5O"), QString()), "Valor inválido no xml (vPag): 12.5O"},
    };
    for (const auto& c : casos) {
        try {
            le(c.xml);
            ADD_FAILURE() << c.nome;
        } catch (const zv::Erro& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem)) << c.nome;
        }
    }
    EXPECT_THROW(leDocumento("<NFe><infNFe>"), zv::Erro);
}

// The 24th and 25th installments take Y and X; beyond the 26th there is no letter.
TEST(XmlPagamentos, LetrasDaSequencia)
{
    QString dups;
    for (int i = 1; i <= 27; ++i)
        dups += dup("x", "2026-04-15", "1.00");
    const FaturasXML f = le(nfe(QString(), dups));
    ASSERT_EQ(f.linhas.size(), 27);
    EXPECT_EQ(f.linhas[22].documento, QStringLiteral("100-W"));
    EXPECT_EQ(f.linhas[23].documento, QStringLiteral("100-Y"));
    EXPECT_EQ(f.linhas[24].documento, QStringLiteral("100-X"));
    EXPECT_EQ(f.linhas[25].documento, QStringLiteral("100-Z"));
    EXPECT_EQ(f.linhas[26].documento, QStringLiteral("100-"));
}

// Prefixed namespaces read like the default one.
TEST(XmlPagamentos, LeitorIgnoraNamespace)
{
    const QByteArray xml = "<n:nfeProc xmlns:n=\"http://www.portalfiscal.inf.br/nfe\"><n:NFe><n:infNFe><n:ide><n:nNF>7</n:nNF></n:ide>"
                           "<n:pag><n:detPag><n:tPag>01</n:tPag><n:vPag>12.34</n:vPag></n:detPag></n:pag></n:infNFe></n:NFe></n:nfeProc>";
    const NoXml raiz = leDocumento(xml);
    EXPECT_EQ(infNFe(raiz).textoDe(u"ide/nNF"), QStringLiteral("7"));
    const FaturasXML f = retornaFaturas(raiz, QString(), Hoje);
    EXPECT_EQ(f.dinheiro, moeda("12,34"));
    EXPECT_EQ(CorrigiData(QStringLiteral("2026-04-15")), QStringLiteral("15/04/2026"));
}
