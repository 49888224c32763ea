// The receipts and payments report: which receipts a filter lists, their documents and cash rows,
// the totals per means of payment, the screen's checks and a print button that survives an error.
#include "reports/finance/recibos/RelatorioRecibos.h"
#include "reports/finance/telas/FrmImpRelRecibos.h"
#include "PreviaRelatorio.h"
#include "SobreposicaoTextos.h"
#include "TesteFinanceiro.h"

#include "platform/core/Erro.h"
#include "platform/db/Relogio.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

using namespace zv::relfinanceiro;
using zv::Currency;

namespace {

class RecibosTeste : public TesteFinanceiro {
protected:
    void SetUp() override
    {
        TesteFinanceiro::SetUp();
        hoje = zv::db::Relogio::agoraEstacao().date();
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (1, 'ANA', 'C', 'S'), (2, 'BRUNO', 'C', 'S'), "
                           "(5, 'OPERADOR', 'U', 'S')"));
        sql(QStringLiteral("INSERT INTO Cliente (cdPessoa) VALUES (1)"));
        // Receipt 1: two documents, paid half in money, half by cheque.
        recibo(1, 1, 100, {{"L1", "L1/B", 40}, {"L1", "L1/A", 60}});
        caixa(1, 50, "Dinheiro", 5, "L1");
        caixa(1, 50, "Cheque", 5, "L1");
        // Receipt 2: a credit sale's cash row, in no per-form total.
        recibo(2, 1, 30, {{"L2", "L2/A", 30}});
        caixa(2, 30, "Vend Prazo", 0, "L2");
        // Receipt 3: a customer without a customer row is never listed.
        recibo(3, 2, 10, {{"L3", "L3/A", 10}});
        caixa(3, 10, "Dinheiro", 5, "L3");
    }
    struct Doc { const char* lancamento; const char* documento; double pago; };
    void recibo(int nr, int pessoa, double valor, std::initializer_list<Doc> docs)
    {
        sql(QStringLiteral("INSERT INTO Recibo (nrRecibo, cdPessoa, dtEmissao, vlValor) VALUES (:N, :P, :D, :V)"),
            {{"N", nr}, {"P", pessoa}, {"D", hoje}, {"V", valor}});
        for (const Doc& d : docs) {
            sql(QStringLiteral("INSERT INTO Parcela (dsLancamento, cdPessoa, dsStatus, dsDocumento, vlValor, dtVencimento) "
                               "VALUES (:L, :P, 'X', :DOC, :V, :D)"),
                {{"L", QString::fromLatin1(d.lancamento)}, {"P", pessoa}, {"DOC", QString::fromLatin1(d.documento)}, {"V", d.pago}, {"D", hoje}});
            sql(QStringLiteral("INSERT INTO IteRecibo (nrRecibo, dsLancamento, dsDocumento, vlPagamento) VALUES (:N, :L, :DOC, :V)"),
                {{"N", nr}, {"L", QString::fromLatin1(d.lancamento)}, {"DOC", QString::fromLatin1(d.documento)}, {"V", d.pago}});
        }
    }
    void caixa(int recibo, double valor, const char* forma, int operador, const char* lancamento)
    {
        sql(QStringLiteral("INSERT INTO Caixa (nrRecibo, vlValor, dsExtenso, cdPessoa_1, dsLancamento, dtEfetiva, dsDeb_Cred) "
                           "VALUES (:R, :V, :F, :O, :L, :M, 'C')"),
            {{"R", recibo}, {"V", valor}, {"F", QString::fromUtf8(forma)}, {"O", operador}, {"L", QString::fromLatin1(lancamento)},
             {"M", QDateTime(hoje, QTime(10, 30))}});
    }
    QDate hoje;
};

// Filters and totals: the cash conditions pick whole receipts; a launch of blanks adds nothing;
// a credit sale's cash row counts in the grand total through its documents and in no form total.
TEST_F(RecibosTeste, FiltrosETotais)
{
    const struct { const char* nome; int operador; const char* lancamento; const char* forma; const char* recibos; double total, dinheiro, cheque; } casos[] = {
        {"todos", 0, "", "", "1 2", 130, 50, 50},
        {"cheque", 0, "", "Cheque", "1", 100, 50, 50},
        {"operador", 5, "", "", "1", 100, 50, 50},
        {"lancamento em branco", 0, "   ", "", "1 2", 130, 50, 50},
        {"lancamento", 0, "L2", "", "2", 30, 0, 0},
        {"forma aspas", 0, "", "Ch a' Vista", "", 0, 0, 0},
    };
    for (const auto& c : casos) {
        FiltroRecibos f;
        f.de = f.ate = hoje;
        f.cdOperador = c.operador;
        f.lancamento = QString::fromLatin1(c.lancamento);
        f.forma = QString::fromUtf8(c.forma);
        const RelatorioRecibos r = relatorioRecibos(db(), f);
        QStringList nrs;
        for (const auto& rec : r.recibos)
            nrs.append(QString::number(rec.nrRecibo));
        EXPECT_EQ(nrs.join(QLatin1Char(' ')).toStdString(), c.recibos) << c.nome;
        EXPECT_EQ(r.total, Currency::deDouble(c.total)) << c.nome;
        EXPECT_EQ(r.formas.value(0).second, Currency::deDouble(c.dinheiro)) << c.nome;
        EXPECT_EQ(r.formas.value(2).second, Currency::deDouble(c.cheque)) << c.nome;
    }
}

// Under the form "Cheque" the receipt paid half in cash lists both cash rows once, after its last
// document, and both totals grow; a typed name not in the list is refused; a failing query leaves
// "&Imprimir" enabled.
TEST_F(RecibosTeste, TelaEImpressao)
{
    auto* t = abre<TFrmImpRelatRecibos>("ImprelRecPag", 419);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->CbxNome->currentText(), QStringLiteral("<<Todos>>"));
    t->CbxNome->setCurrentIndex(0);
    EXPECT_EQ(t->CbxCod->currentText(), QStringLiteral("1"));
    t->cbxFormaRecebimento->setCurrentText(QStringLiteral("Cheque"));
    auto paginas = zv::teste::previa([&] { zv::teste::clica(t->BtnMdImprimir); }, QStringLiteral("financeiro-recibos-rel.png"));
    ASSERT_TRUE(paginas);
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRDBDocumento")), (QStringList{QStringLiteral("L1/A"), QStringLiteral("L1/B")}));
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRDBExtenso")), (QStringList{QStringLiteral("Dinheiro"), QStringLiteral("Cheque")}));
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRLblForma1")), QStringList{QStringLiteral("DINHEIRO: 50,00")});
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRLblForma3")), QStringList{QStringLiteral("CHEQUE: 50,00")});
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRLblPessoa")), QStringList{QStringLiteral("Filtro -> Cliente:  ANA")});
    EXPECT_TRUE(t->BtnMdImprimir->isEnabled());

    t->CbxNome->setEditText(QStringLiteral("ZE"));
    EXPECT_EQ(t->CbxCod->currentIndex(), -1);
    zv::teste::clica(t->BtnMdImprimir);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Selecione um Cliente!")));

    t->CbxNome->setCurrentIndex(t->CbxNome->count() - 1);
    t->consulta = [](const QSqlDatabase&, const FiltroRecibos&) -> RelatorioRecibos { throw zv::Erro(QStringLiteral("falha do banco")); };
    zv::teste::clica(t->BtnMdImprimir);
    EXPECT_TRUE(t->BtnMdImprimir->isEnabled());
}

// The longest observation an installment holds (500 characters: slips, cheques, agreements) prints
// whole under its document, wrapped in its column, instead of cut at the page's edge.
TEST_F(RecibosTeste, ObservacaoLongaImpressaInteira)
{
    QString obs;
    while (obs.size() < 480)
        obs += QStringLiteral("CHEQUE %1 DEVOLVIDO, REAPRESENTADO; ").arg(obs.size() + 1000000);
    sql(QStringLiteral("UPDATE Parcela SET dsObservacao = :O WHERE dsDocumento = 'L1/A'"), {{"O", obs.left(500)}});
    auto* t = abre<TFrmImpRelatRecibos>("ImprelRecPag", 419);
    ASSERT_NE(t, nullptr);
    const auto paginas = zv::teste::previa([&] { zv::teste::clica(t->BtnMdImprimir); }, QStringLiteral("financeiro-recibos-obs.png"));
    ASSERT_TRUE(paginas);
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRDBObs")).value(0), obs.left(500));
    EXPECT_EQ(zv::teste::textosCortados(*paginas), QStringList());
}

// A filter line naming a supplier and an operator of 40 characters and a launch prints whole: it
// wraps, the payment form's line moving down (it ran off the page's edge).
TEST_F(RecibosTeste, FiltroDeNomesLongosImpressoInteiro)
{
    const QString nome = QStringLiteral("WWWWWWWWW WWWWWWWWW WWWWWWWWW WWWWWWWWWW");
    sql(QStringLiteral("UPDATE Pessoa SET nmPessoa = :N, Ser = 'F' WHERE cdPessoa = 2"), {{"N", nome}});
    sql(QStringLiteral("UPDATE Pessoa SET nmPessoa = :N WHERE cdPessoa = 5"), {{"N", nome}});
    auto* t = abre<TFrmImpRelatRecibos>("ImprelRecPag", 419);
    ASSERT_NE(t, nullptr);
    t->RGSelecao->button(1)->click();
    t->CbxNome->setCurrentIndex(t->CbxNome->findText(nome));
    t->CBnmVendedor->setCurrentIndex(t->CBnmVendedor->findText(nome));
    t->EdtLancamento->setText(QStringLiteral("WWWWWWWWWWWW"));
    const auto paginas = zv::teste::previa([&] { zv::teste::clica(t->BtnMdImprimir); }, QStringLiteral("financeiro-recibos-filtro.png"));
    ASSERT_TRUE(paginas);
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRLblPessoa")).join(QLatin1Char(' ')).count(nome), 2);
    EXPECT_EQ(zv::teste::textosCortados(*paginas), QStringList());
    EXPECT_EQ(zv::teste::textosSobrepostos(*paginas), QStringList());
}

} // namespace

// An order and an invoice of one number and person, both with installment "L9/1", and one receipt
// item paying it: the item prints once and counts once. Three documents and three cash rows of
// 33,3333 print 33,33 each: the totals are the 99,99 a reader adds, not 100,00.
TEST_F(RecibosTeste, CadaItemUmaVezETotaisDasLinhasImpressas)
{
    sql(QStringLiteral("INSERT INTO Recibo (nrRecibo, cdPessoa, dtEmissao, vlValor) VALUES (4, 1, :D, 50), (5, 1, :D, 100)"), {{"D", hoje}});
    for (const char* kind : {"E", "F"})
        sql(QStringLiteral("INSERT INTO Parcela (dsLancamento, cdPessoa, dsStatus, dsDocumento, vlValor, dtVencimento) "
                           "VALUES ('L9', 1, :S, 'L9/1', 50, :D)"),
            {{"S", QString::fromLatin1(kind)}, {"D", hoje}});
    sql(QStringLiteral("INSERT INTO IteRecibo (nrRecibo, dsLancamento, dsDocumento, vlPagamento) VALUES (4, 'L9', 'L9/1', 50)"));
    caixa(4, 50, "Dinheiro", 5, "L9");
    for (const char* d : {"L8/1", "L8/2", "L8/3"}) {
        sql(QStringLiteral("INSERT INTO Parcela (dsLancamento, cdPessoa, dsStatus, dsDocumento, vlValor, dtVencimento) "
                           "VALUES ('L8', 1, 'F', :DOC, 33.3333, :D)"),
            {{"DOC", QString::fromLatin1(d)}, {"D", hoje}});
        sql(QStringLiteral("INSERT INTO IteRecibo (nrRecibo, dsLancamento, dsDocumento, vlPagamento) VALUES (5, 'L8', :DOC, 33.3333)"),
            {{"DOC", QString::fromLatin1(d)}});
        caixa(5, 33.3333, "Dinheiro", 5, "L8");
    }
    auto* t = abre<TFrmImpRelatRecibos>("ImprelRecPag", 419);
    ASSERT_NE(t, nullptr);
    auto paginas = zv::teste::previa([&] { zv::teste::clica(t->BtnMdImprimir); }, QStringLiteral("financeiro-recibos-total.png"));
    ASSERT_TRUE(paginas);
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRDBDocumento")).count(QStringLiteral("L9/1")), 1);
    // 100,00 + 30,00 of the fixture (50,00 of it in money), 50,00 and 3 × 33,33.
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRLblValorTotal")), QStringList{QStringLiteral("279,99")});
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRLblForma1")), QStringList{QStringLiteral("DINHEIRO: 199,99")});
}
