/*
 * Checks what a card payment leaves behind, in two layers. The ParcelasCartao tests need no
 * database: they split an amount into text rows, check rows as a grid would hold them and share
 * the fee among the instalments. The DocumentoCartao tests follow the path to the save, from rows
 * through validaParcelasCartao and distribuiTaxaCartao to gravaDocumentoCartao, then read Lancto,
 * Parcela and LogEventos back. Both checking functions report a refusal as a text, so an empty
 * string means success.
 */
#include "TextoTeste.h"
#include "TesteCartaoBaixa.h"
#include "receivables/cartao/DocumentoCartao.h"

#include <gtest/gtest.h>

using namespace zv::receber;
using zv::Currency;
using zv::teste::moeda;
using zv::dominio::TParcelaDocumentoCartao;

namespace {

struct CasoParcelas {
    const char* lancamento;
    const char* valor;
    int n;
    int passo;
    QStringList documentos, valores, vencimentos;
};

// Values keep the rounding remainder on the last instalment; documents stay apart within the
// ten characters the column keeps; due dates step from the run date.
TEST(ParcelasCartao, ValoresDocumentosEVencimentos)
{
    // Due dates are counted in days, not months: 10/03/2024 plus 30, 60 and 90 days gives 09/04,
    // 09/05 and 08/06, so the first instalment already lies one step after the start.
    const QDate inicio(2024, 3, 10);
    // A long number loses its beginning so that the suffix survives: "-1/3" takes four of the ten
    // characters, which leaves 1234567 its last six digits, 234567-1/3. Rounding can also make the
    // last instalment the smaller one: 0,05 in 2 is 0,025, rounded up to 0,03, which leaves 0,02.
    const CasoParcelas casos[] = {
        {"4711", "100,00", 3, 30, {"4711-1/3", "4711-2/3", "4711-3/3"}, {"33,33", "33,33", "33,34"},
         {"09/04/2024", "09/05/2024", "08/06/2024"}},
        {"4711", "50,00", 1, 2, {"4711-1/1"}, {"50,00"}, {"12/03/2024"}},
        {"1234567", "10,00", 3, 30, {"234567-1/3", "234567-2/3", "234567-3/3"}, {"3,33", "3,33", "3,34"},
         {"09/04/2024", "09/05/2024", "08/06/2024"}},
        {"123456789", "0,05", 2, 30, {"456789-1/2", "456789-2/2"}, {"0,03", "0,02"}, {"09/04/2024", "09/05/2024"}},
    };
    for (const CasoParcelas& k : casos) {
        const auto linhas = montaParcelasCartao(QString::fromLatin1(k.lancamento), moeda(k.valor), k.n, inicio, k.passo);
        QStringList docs, valores, vencs;
        Currency soma;
        for (const LinhaParcelaCartao& l : linhas) {
            docs << l.documento;
            valores << l.valor;
            vencs << l.vencimento;
            soma += Currency::deTexto(l.valor);
        }
        EXPECT_EQ(soma, moeda(k.valor)) << k.lancamento;
        EXPECT_EQ(docs, k.documentos) << k.lancamento;
        EXPECT_EQ(valores, k.valores) << k.lancamento;
        EXPECT_EQ(vencs, k.vencimentos) << k.lancamento;
    }
}

// The document's fee is amount × rate; each instalment its value × rate, the last what is left,
// so the instalments' fees always add up to the document's.
TEST(ParcelasCartao, TaxaDasParcelasSomaATaxaDoDocumento)
{
    // The rate is a percentage. For 100,00 at 2,50 the fee is 2,50; 33,33 gives 0,83325, kept as
    // 0,83, twice, and the last instalment takes 2,50 - 1,66 = 0,84. Rounding 33,34 on its own
    // would give 0,83 and lose a cent.
    struct Caso {
        const char* valor;
        const char* taxa;
        QStringList parcelas;
        const char* taxaDocumento;
        QStringList taxas;
    } casos[] = {
        {"200,00", "2,50", {"100,00", "100,00"}, "5,00", {"2,50", "2,50"}},
        {"100,00", "2,50", {"33,33", "33,33", "33,34"}, "2,50", {"0,83", "0,83", "0,84"}},
        {"100,00", "1,99", {"33,33", "33,33", "33,34"}, "1,99", {"0,66", "0,66", "0,67"}},
        {"10,00", "0,00", {"5,00", "5,00"}, "0,00", {"0,00", "0,00"}},
    };
    for (const Caso& k : casos) {
        QList<TParcelaDocumentoCartao> ps;
        for (const QString& v : k.parcelas) {
            TParcelaDocumentoCartao p;
            p.vlValor = Currency::deTexto(v);
            ps.append(p);
        }
        // The shares are written into vlDesconto of the list passed in, so ps can be read for them
        // only after this call.
        EXPECT_EQ(distribuiTaxaCartao(ps, moeda(k.valor), moeda(k.taxa)), QString());
        EXPECT_EQ(taxaDocumento(moeda(k.valor), moeda(k.taxa)), moeda(k.taxaDocumento));
        QStringList taxas;
        Currency soma;
        for (const auto& p : ps) {
            taxas << p.vlDesconto.formata();
            soma += p.vlDesconto;
        }
        EXPECT_EQ(taxas, k.taxas) << k.valor << " " << k.taxa;
        EXPECT_EQ(soma, moeda(k.taxaDocumento));
    }
    QList<TParcelaDocumentoCartao> ps(2);
    ps[0].vlValor = moeda("50,00");
    ps[1].vlValor = moeda("40,00");
    EXPECT_EQ(distribuiTaxaCartao(ps, moeda("100,00"), moeda("2,00")),
              QString::fromUtf8("A soma das parcelas (R$ 90,00) difere do valor pago com cartão (R$ 100,00)!"));
}

// The grid's checks: documents (blanks removed, cut to ten) empty or equal to any other row,
// due dates that are not dates or not after the row above, values not above zero.
TEST(ParcelasCartao, ConferenciaDaGrade)
{
    const QString erroDoc = QString::fromUtf8("Erro na digitação dos nº de documento!");
    const QString erroData = QStringLiteral("Erro nas datas!");
    // A row holds number, document, value and due date. The last row of the first case is blank in
    // all four and is skipped, while a row with just its number empty is refused. In the fifth
    // case both documents become "1234567-1/" once cut to ten characters, so they collide although
    // the typed texts differ.
    struct Caso {
        QList<LinhaParcelaCartao> linhas;
        QString erro;
    } casos[] = {
        {{{"1", "4711-1 / 3", "50,00", "10/04/2024"}, {"2", "4711-2/3", "50,00", "10/05/2024"}, {"", "", "", ""}}, {}},
        {{{"1", "", "50,00", "10/04/2024"}}, erroDoc},
        {{{"1", "A", "50,00", "10/04/2024"}, {"2", "A", "50,00", "10/05/2024"}}, erroDoc},
        {{{"1", "A", "30,00", "10/04/2024"}, {"2", "B", "30,00", "10/05/2024"}, {"3", "A", "40,00", "10/06/2024"}}, erroDoc},
        {{{"1", "1234567-1/3", "50,00", "10/04/2024"}, {"2", "1234567-1/4", "50,00", "10/05/2024"}}, erroDoc},
        {{{"1", "A", "50,00", "10/04/2024"}, {"2", "B", "50,00", "10/04/2024"}}, erroData},
        {{{"1", "A", "50,00", "10/04/2024"}, {"2", "B", "50,00", "31/02/2024"}}, erroData},
        {{{"1", "A", "0,00", "10/04/2024"}}, QString::fromUtf8("O valor da parcela 1 é inválido!")},
        {{{"1", "A", "x", "10/04/2024"}}, QString::fromUtf8("O valor da parcela 1 é inválido!")},
        {{{"", "A", "50,00", "10/04/2024"}}, QString::fromUtf8("O número da parcela 1 é inválido!")},
        {{{"1", "A", "50,00", "10/04/2024"}, {"x", "B", "50,00", "10/05/2024"}}, QString::fromUtf8("O número da parcela 2 é inválido!")},
    };
    for (const Caso& k : casos) {
        QList<TParcelaDocumentoCartao> ps;
        EXPECT_EQ(validaParcelasCartao(k.linhas, QStringLiteral("obs"), &ps), k.erro);
        if (k.erro.isEmpty()) {
            ASSERT_EQ(ps.size(), 2);
            EXPECT_EQ(ps.at(0).dsDocumento, QStringLiteral("4711-1/3"));
            EXPECT_EQ(ps.at(1).nrParcela, 2);
            EXPECT_EQ(ps.at(1).dtVencimento, QDate(2024, 5, 10));
        }
    }
    // The number a row's "Parcela" cell shows is the one stored.
    QList<TParcelaDocumentoCartao> ps;
    EXPECT_EQ(validaParcelasCartao({{"5", "A", "50,00", "10/04/2024"}}, QStringLiteral("obs"), &ps), QString());
    // value(0) gives a default instalment when the list is empty, so a refused row shows as a
    // mismatch instead of an out-of-range read.
    EXPECT_EQ(ps.value(0).nrParcela, 5);
}

class DocumentoCartao : public TesteCartaoBaixa {
protected:
    // Turns grid rows into a request ready to save. validaParcelasCartao comes first because it
    // fills p.parcelas, on which distribuiTaxaCartao then sets the fees; the rows must add up to
    // valor. The checks are EXPECT_EQ because an ASSERT_ does not compile in a function that
    // returns a value.
    PedidoDocumentoCartao pedido(const QString& lancamento, int posicao, const char* valor, const char* taxa,
                                 QList<LinhaParcelaCartao> linhas, bool pagar = false)
    {
        PedidoDocumentoCartao p;
        p.lancamento = lancamento;
        p.cdCliente = 10;
        p.contasPagar = pagar;
        p.cdCartao = 21;
        // The position counts from 0 and the stored cdTipoCartao from 1: position 2 is read back
        // as 3 below.
        p.posicaoTipo = posicao;
        p.valor = moeda(valor);
        p.taxa = moeda(taxa);
        p.emissao = QDate(2026, 3, 16);
        p.cdUsuario = 7;
        EXPECT_EQ(validaParcelasCartao(linhas, observacaoCartao(pagar), &p.parcelas), QString());
        EXPECT_EQ(distribuiTaxaCartao(p.parcelas, p.valor, p.taxa), QString());
        return p;
    }
};

// Each card payment of one source document gets the first free number within ten characters; a
// number of ten characters gives way on its right.
TEST_F(DocumentoCartao, NumeroLivreDentroDeDezCaracteres)
{
    // The order of the expected numbers matters, since each save takes one that the next has to
    // avoid. The suffixes run ".", ".2", ".3"; ten digits leave no room to append, so one digit
    // gives way to "." and two to ".2".
    struct Caso {
        const char* origem;
        QStringList esperados;
    } casos[] = {
        {"4711", {"4711", "4711.", "4711.2", "4711.3"}},
        {"1234567890", {"1234567890", "123456789.", "12345678.2"}},
    };
    for (const Caso& k : casos) {
        for (const QString& esperado : k.esperados) {
            const QString origem = QString::fromLatin1(k.origem);
            const QString numero = gravaDocumentoCartao(
                db(), pedido(origem, 0, "10,00", "0,00", {{"1", origem + u("-1/1"), "10,00", "15/04/2026"}}));
            EXPECT_EQ(numero, esperado);
        }
    }
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Lancto WHERE cdPessoa = 21 AND dsStatus = 'B'")), 7);
    // A payable of the card under the same number is another key.
    EXPECT_EQ(gravaDocumentoCartao(db(), pedido(u("4711"), 0, "10,00", "0,00", {{"1", u("4711-1/1"), "10,00", "15/04/2026"}},
                                                true)),
              u("4711"));
}

// The receivable card document: header, instalments with the fee as discount, the source
// document marked with the type, the event log; the payable direction by status, type,
// observation and option.
TEST_F(DocumentoCartao, GravaDocumentoParcelasEEvento)
{
    documento(u("4711"), 10, u("B"), 1, {{"100,00", "100,00", QDate(2026, 3, 1), QDate(2026, 3, 16)}});
    const auto linhas = montaParcelasCartao(u("4711"), moeda("100,00"), 3, QDate(2026, 3, 16), 30);
    EXPECT_EQ(gravaDocumentoCartao(db(), pedido(u("4711"), 2, "100,00", "2,50", linhas)), u("4711"));

    EXPECT_EQ(conta(u("SELECT cdTipoCartao FROM Lancto WHERE dsLancamento = '4711' AND cdPessoa = 10")), 3);
    // The document belongs to the card (cdPessoa 21), not to customer 10, and repeats the card in
    // cdConvenio. cdComissao receives the user of the request, and vlDesconto the whole fee, 2,50
    // on 100,00 at 2,50%.
    zv::db::Consulta l(db(), u("SELECT dsStatus, cdComissao, dtEmissao, nrParcelas, vlValor, dsUf, cdTipo, vlDesconto,"
                               " vlAcrescimo, cdConvenio, dsFlag, cdTipoCartao FROM Lancto WHERE cdPessoa = 21"));
    l.executa();
    ASSERT_TRUE(l.proxima());
    EXPECT_EQ(l.valor(0).toString(), u("B"));
    EXPECT_EQ(l.valor(1).toInt(), 7);
    EXPECT_EQ(l.valor(2).toDate(), QDate(2026, 3, 16));
    EXPECT_EQ(l.valor(3).toInt(), 3);
    EXPECT_EQ(m(l.valor(4)), u("100,00"));
    EXPECT_EQ(l.valor(5).toString(), u("SE"));
    EXPECT_EQ(l.valor(6).toInt(), 22);
    EXPECT_EQ(m(l.valor(7)), u("2,50"));
    EXPECT_EQ(m(l.valor(8)), u("0,00"));
    EXPECT_EQ(l.valor(9).toInt(), 21);
    EXPECT_EQ(l.valor(10).toString(), u("1"));
    EXPECT_EQ(l.valor(11).toInt(), 3);
    EXPECT_FALSE(l.proxima());

    // In Parcela the column nrParcelas holds the instalment's own number, 1 to 3, whereas in
    // Lancto it holds their count, 3. It also puts the rows in the order compared below.
    zv::db::Consulta p(db(), u("SELECT dsDocumento, nrParcelas, vlValor, vlDesconto, dtVencimento, vlAmortizado,"
                               " dsObservacao, dsStatus FROM Parcela WHERE cdPessoa = 21 ORDER BY nrParcelas"));
    p.executa();
    QStringList linhasLidas;
    while (p.proxima())
        linhasLidas << QStringList{p.valor(0).toString(), p.valor(1).toString(), m(p.valor(2)), m(p.valor(3)),
                                   p.valor(4).toDate().toString(u("dd/MM/yyyy")), m(p.valor(5)), p.valor(6).toString(),
                                   p.valor(7).toString()}
                               .join(u(";"));
    const QString obs = u("Baixa de contas a Receber c Cartão");
    EXPECT_EQ(linhasLidas, (QStringList{u("4711-1/3;1;33,33;0,83;15/04/2026;0,00;") + obs + u(";B"),
                                        u("4711-2/3;2;33,33;0,83;15/05/2026;0,00;") + obs + u(";B"),
                                        u("4711-3/3;3;33,34;0,84;14/06/2026;0,00;") + obs + u(";B")}));
    EXPECT_EQ(um(u("SELECT dsEvento FROM LogEventos WHERE cdOpcao = '3'")).toString(),
              u("Inclusão de Contas a Receber Baixa com Cartão"));

    // The payable joins the receivable already saved for the same card, so the queries after it
    // pick it out by status A and log option 4 instead of B and 3.
    gravaDocumentoCartao(db(), pedido(u("900"), 1, "50,00", "1,50", {{"1", u("900-1/1"), "50,00", "18/03/2026"}}, true));
    EXPECT_EQ(um(u("SELECT cdTipo FROM Lancto WHERE cdPessoa = 21 AND dsStatus = 'A'")).toInt(), 25);
    EXPECT_EQ(um(u("SELECT dsObservacao FROM Parcela WHERE cdPessoa = 21 AND dsStatus = 'A'")).toString(),
              u("Baixa de contas a Pagar c Cartão"));
    EXPECT_EQ(um(u("SELECT dsEvento FROM LogEventos WHERE cdOpcao = '4'")).toString(),
              u("Inclusão de Contas a Pagar Baixa com Cartão"));
}

// The fee of each type comes from its own column, rounded to two decimals.
TEST_F(DocumentoCartao, TaxaPorTipo)
{
    // Each position reads a field of its own: 0 nrTaxa, 1 nrTaxa20, 2 nrTaxa11, 3 nrTaxa12. The
    // four values differ so that a mix-up shows, and 3,005 becoming 3,01 proves that a half is
    // rounded up.
    zv::dominio::TDadosCartao cartao;
    cartao.nrTaxa = moeda("3,005");
    cartao.nrTaxa20 = moeda("1,5");
    cartao.nrTaxa11 = moeda("2,5");
    cartao.nrTaxa12 = moeda("4");
    EXPECT_EQ(taxaDoTipo(cartao, 0), moeda("3,01"));
    EXPECT_EQ(taxaDoTipo(cartao, 1), moeda("1,50"));
    EXPECT_EQ(taxaDoTipo(cartao, 2), moeda("2,50"));
    EXPECT_EQ(taxaDoTipo(cartao, 3), moeda("4,00"));
    EXPECT_EQ(tipoCartaoRecebimento(1).passoDias, 2);
    // Position 7 lies beyond the four whose fees are read above and still gets an answer, the type
    // named Débito.
    EXPECT_EQ(tipoCartaoRecebimento(7).nome, QString::fromUtf8("Débito"));
    EXPECT_TRUE(tipoCartaoRecebimento(3).parcelado);
}

} // namespace
