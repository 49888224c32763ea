/*
 * Tests the audit of invoice numbering over a month against a seeded store database. One test
 * calls resumoAuditoria directly; the others drive the TFrmConsultaNFemitidas window by setting
 * the start date, clicking BtnConsultar, calling aguarda() and only then reading the grid, the
 * edits and the recorded messages. SetUp seeds a numbering with a gap and a document without
 * items, and the expected lists derive from those rows. The later tests set an open transaction, a
 * worker held by a semaphore and a renamed table beside a run to see how it behaves.
 */
#include "fiscal/nfe/AuditoriaNumeracao.h"
#include "fiscal/nfe/ConsultaNFemitidas.h"
#include "frame/forms/GrupoOpcoes.h"
#include "platform/db/Transacao.h"

#include "LojaTeste.h"
#include "Tela.h"

#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QTableWidget>
#include <memory>

using namespace zv::fiscal;

// NFC-e 100 issued on the last day of February, 101 to 105 in March without 103; 104 without items.
class AuditoriaTeste : public LojaTeste {
protected:
    void sql(const QString& comando) { zv::db::executa(db(), comando); }
    void SetUp() override
    {
        LojaTeste::SetUp();
        // Every document nota() writes belongs to person 7, so this row goes in before them.
        insere(QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), 7}, {QStringLiteral("nmPessoa"), QStringLiteral("CONSUMIDOR")}});
        nota(QStringLiteral("000100"), QDate(2026, 2, 28), true);
        nota(QStringLiteral("000101"), QDate(2026, 3, 2), true);
        nota(QStringLiteral("0000102"), QDate(2026, 3, 2), true); // written with seven digits
        nota(QStringLiteral("000104"), QDate(2026, 3, 5), false);
        nota(QStringLiteral("000105"), QDate(2026, 3, 9), true);
        nota(QStringLiteral("000900"), QDate(2026, 3, 9), true, QStringLiteral("55")); // another model
    }
    // Writes one output document worth 10,00 for person 7 through lancamento(). With itens false
    // the item list is empty, which leaves a header without lines, the state of 000104. The model
    // defaults to 65, so a caller must name another one to place a document outside the numbering
    // under test.
    void nota(const QString& n, const QDate& d, bool itens, const QString& modelo = QStringLiteral("65"))
    {
        if (itens)
            lancamento(n, 7, QStringLiteral("E"), d, {{1, 2, 5.0}},
                       {{QStringLiteral("dsEmitente"), QStringLiteral("P")}, {QStringLiteral("dsModelo"), modelo},
                        {QStringLiteral("vlValor"), 10.0}});
        else
            lancamento(n, 7, QStringLiteral("E"), d, {},
                       {{QStringLiteral("dsEmitente"), QStringLiteral("P")}, {QStringLiteral("dsModelo"), modelo},
                        {QStringLiteral("vlValor"), 10.0}});
    }
    QStringList ordens(QTableWidget* g)
    {
        // Row 0 holds the headings, so reading starts at row 1 and skips rows whose first cell is
        // missing or empty. A red number gets an asterisk: "103*" is a number shown as a problem,
        // "105" a regular one.
        QStringList r;
        for (int i = 1; i < g->rowCount(); ++i)
            if (g->item(i, 0) && !g->item(i, 0)->text().isEmpty())
                r << g->item(i, 0)->text() + (g->item(i, 0)->foreground().color() == Qt::red ? QStringLiteral("*") : QString());
        return r;
    }
};

TEST_F(AuditoriaTeste, ResumoDoPeriodo)
{
    // The period ends on the last day of the start's month: 31 for March, 30 for April and 29 for
    // February of the leap year 2024.
    const std::pair<QDate, QDate> fins[] = {{QDate(2026, 3, 1), QDate(2026, 3, 31)},
                                           {QDate(2026, 4, 1), QDate(2026, 4, 30)},
                                           {QDate(2024, 2, 1), QDate(2024, 2, 29)}};
    for (const auto& [inicio, fim] : fins)
        EXPECT_EQ(resumoAuditoria(db(), QStringLiteral("65"), inicio).fim, fim);
    const ResumoAuditoria r = resumoAuditoria(db(), QStringLiteral("65"), QDate(2026, 3, 1));
    // The starting number comes from before the period: 000100 of 28 February. The quantity is the
    // distance between the two numbers, 105 - 100 = 5, so the missing 103 counts although March
    // holds only four documents of model 65.
    EXPECT_EQ(r.nrInicial, 100);
    ASSERT_TRUE(r.nrFinal);
    EXPECT_EQ(*r.nrFinal, 105);
    EXPECT_EQ(r.quantidade(), 5);
    EXPECT_EQ(r.diaAnterior, QDate(2026, 2, 28));
    // Model 55 has only 000900, issued inside March; with nothing before the period the starting
    // number is 0.
    EXPECT_EQ(resumoAuditoria(db(), QStringLiteral("55"), QDate(2026, 3, 1)).nrInicial, 0);
}

TEST_F(AuditoriaTeste, TelaListaLacunasETodas)
{
    auto tela = std::make_unique<TFrmConsultaNFemitidas>();
    tela->DtPicInicial->setDate(QDate(2026, 3, 1));
    zv::teste::clica(tela->BtnConsultar);
    // The query runs on a worker, so the grid and the messages may be read only after this wait.
    tela->aguarda();
    EXPECT_FALSE(tela->emExecucao());
    // The default listing shows just the problems: 103 has no document at all and 104 has no
    // items.
    EXPECT_EQ(ordens(tela->StGConsulta), (QStringList{QStringLiteral("103*"), QStringLiteral("104*")}));
    EXPECT_EQ(tela->StGConsulta->item(1, 1)->text(), QStringLiteral("VERIFIQUE"));
    // Every text is shown whole in its column.
    for (int r = 0; r < tela->StGConsulta->rowCount(); ++r)
        for (int c = 0; c < tela->StGConsulta->columnCount(); ++c)
            if (const QTableWidgetItem* i = tela->StGConsulta->item(r, c)) {
                EXPECT_GT(tela->StGConsulta->columnWidth(c), tela->StGConsulta->fontMetrics().horizontalAdvance(i->text()) + 6)
                    << i->text().toStdString();
            }
    EXPECT_EQ(tela->EdtNrUltmaNf->text(), QStringLiteral("100"));
    EXPECT_EQ(tela->EdtQtdEmitidas->text(), QStringLiteral("5"));
    EXPECT_EQ(tela->EdtdtUltimaNf->text(), QStringLiteral("28/02/2026"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Consulta finalizada com sucesso!"));

    // Option 1 lists the whole range from 101 to 105, with the two problems still in red. Number
    // 102 takes its place although it is stored with seven digits, and column 1 keeps the text as
    // stored.
    tela->RGListar->setItemIndex(1);
    zv::teste::clica(tela->BtnConsultar);
    tela->aguarda();
    EXPECT_EQ(ordens(tela->StGConsulta), (QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103*"),
                                                      QStringLiteral("104*"), QStringLiteral("105")}));
    EXPECT_EQ(tela->StGConsulta->item(2, 1)->text(), QStringLiteral("0000102"));
    EXPECT_EQ(tela->StGConsulta->item(1, 7)->text(), QStringLiteral("10,00"));
    zv::teste::foto(tela.get(), QStringLiteral("consulta-nf-emitidas.png"));

    // NF-e: nothing in the five days before March.
    mensagens().limpa();
    // The only model 55 document is dated 9 March, so the search for an earlier one finds nothing.
    // The notice about that does not stop the run: the completion message still follows it.
    tela->RGModeloNf->setItemIndex(1);
    zv::teste::clica(tela->BtnConsultar);
    tela->aguarda();
    EXPECT_EQ(mensagens().textos(), (QStringList{QStringLiteral("Não existem notas emitidas nesse mês"),
                                                 QStringLiteral("Consulta finalizada com sucesso!")}));
}

// The audit reads on its own connection, never the screen's: a number the main connection is still
// writing (its transaction open, 103 filling the gap) is not seen, and the run neither waits for nor
// takes part in that transaction.
TEST_F(AuditoriaTeste, ConsultaNaSuaPropriaConexao)
{
    auto tela = std::make_unique<TFrmConsultaNFemitidas>();
    tela->DtPicInicial->setDate(QDate(2026, 3, 1));
    {
        // Nothing commits this transaction, so leaving the block undoes number 103; the count of
        // zero at the end confirms it.
        zv::db::Transacao escrevendo(db());
        nota(QStringLiteral("000103"), QDate(2026, 3, 3), true);
        zv::teste::clica(tela->BtnConsultar);
        tela->aguarda();
        // Still open after the run, which shows that the audit neither committed nor rolled back
        // the main connection's work.
        EXPECT_TRUE(zv::db::Transacao::aberta(db()));
    }
    EXPECT_EQ(ordens(tela->StGConsulta), (QStringList{QStringLiteral("103*"), QStringLiteral("104*")}));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Consulta finalizada com sucesso!"));
    EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = '000103'")).toInt(), 0);
}

// While the worker runs the screen stays open and a second start is ignored; an error ends the run
// idle and reported.
TEST_F(AuditoriaTeste, SairDuranteAConsultaEErro)
{
    auto tela = std::make_unique<TFrmConsultaNFemitidas>();
    tela->DtPicInicial->setDate(QDate(2026, 3, 1));
    // The semaphore starts at zero, so the worker blocks in the hook until release() and the run
    // stays active for as long as the checks need.
    QSemaphore segura;
    TFrmConsultaNFemitidas::aoIniciarTrabalho() = [&segura] { segura.acquire(); };
    zv::teste::clica(tela->BtnConsultar);
    // The hook is static and outlives this run. Clearing it keeps the second run below from
    // waiting on a semaphore that nobody releases again.
    TFrmConsultaNFemitidas::aoIniciarTrabalho() = {};
    ASSERT_TRUE(tela->emExecucao());
    zv::teste::clica(tela->BtnSair);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Aguarde finalizar a consulta!"));
    tela->show();
    EXPECT_FALSE(tela->close()); // the window's close box is refused too
    EXPECT_TRUE(tela->isVisible());
    zv::teste::clica(tela->BtnConsultar); // ignored: one run at a time
    segura.release();
    tela->aguarda();
    EXPECT_FALSE(tela->emExecucao());
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Consulta finalizada com sucesso!"));
    // A count of one proves that the click made during the run was dropped, not queued for later.
    EXPECT_EQ(mensagens().textos().count(QStringLiteral("Consulta finalizada com sucesso!")), 1);

    // Without the items table the audit's query fails inside the worker. The window must still
    // return to idle, with an error as the last message; the table gets its name back at the end.
    sql(QStringLiteral("ALTER TABLE IteLcto RENAME TO IteLctoGuardado"));
    mensagens().limpa();
    zv::teste::clica(tela->BtnConsultar);
    tela->aguarda();
    EXPECT_FALSE(tela->emExecucao());
    ASSERT_FALSE(mensagens().registros().empty());
    EXPECT_EQ(mensagens().registros().back().tipo, zv::Mensagens::Tipo::Erro);
    sql(QStringLiteral("ALTER TABLE IteLctoGuardado RENAME TO IteLcto"));
}
