// The prize-choice dialog and the facade that opens it: no dialog when nothing is in reach, the
// prize chosen by F2, Enter or the button, none by F4, Esc or the button, and what it shows.
#include "dialogs/busca/BuscaObjeto.h"
#include "dialogs/busca/FrmConsultaPremios.h"
#include "domain/fidelidade/NegPremio.h"
#include "domain/tests/FidelidadeTeste.h"
#include "Tela.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace zv::teste;

namespace {

// Prizes within the customer's 150 points, by key: "CAFETEIRA" (product 7, 150 points),
// "DESCONTO" (15 %, 100 points) and "VALE" (R$ 12,3456, 50 points); "CARO" (200) is out of reach.
class DialogoPremios : public TesteFidelidade {
protected:
    // CARO's key is dropped because no check needs it: at 200 points it must stay off a 150-point
    // customer's list.
    void SetUp() override
    {
        TesteFidelidade::SetUp();
        m_cafeteira = premio(QStringLiteral("CAFETEIRA"), 150, QDate(2026, 3, 1), QDate(2026, 3, 31), 1, "10", 7);
        // DESCONTO ends on the 16th and VALE begins on it, so both can be listed together only on
        // 16 March. The three rows expected further down thus also check that the first and last
        // day of a validity period count as valid.
        m_desconto = premio(QStringLiteral("DESCONTO"), 100, QDate(2026, 3, 1), QDate(2026, 3, 16), 2, "15");
        m_vale = premio(QStringLiteral("VALE"), 50, QDate(2026, 3, 16), QDate(2026, 3, 31), 1, "12,3456");
        premio(QStringLiteral("CARO"), 200, QDate(2026, 3, 1), QDate(2026, 3, 31));
        // Clears what an earlier test may have left, so a later null check speaks only about the
        // dialog of the current test.
        FormConsultaPremios = nullptr;
    }

    // Runs the facade; `usuario` acts on the dialog while it waits. Whatever is still open afterwards
    // is closed, so a failing check never leaves the test waiting.
    std::optional<TPremio> busca(const std::function<void(TFormConsultaPremios*)>& usuario)
    {
        bool aberto = false;
        // The zero-delay shot is queued before the facade is called because BuscaPremios blocks
        // while the dialog is open; the lambda then runs inside the dialog's own event loop. It
        // captures locals by reference, so it has to run before this method returns.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TFormConsultaPremios*>(QApplication::activeModalWidget());
            aberto = d != nullptr;
            if (d) {
                EXPECT_EQ(FormConsultaPremios.data(), d) << "a variável do formulário aponta o diálogo aberto";
                QApplication::setActiveWindow(d);
                processa();
                usuario(d);
            }
            // A dialog closed by `usuario` is no longer the active modal widget, so finding one
            // here means the action did not close it. ADD_FAILURE only records the error and
            // execution goes on to close(), which ends the wait in BuscaPremios.
            if (QWidget* ainda = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "o diálogo não fechou";
                ainda->close();
            }
        });
        const std::optional<TPremio> r = TBuscaObjeto::BuscaPremios(cliente());
        processa();
        // Deletions requested with deleteLater() are not carried out by plain event processing
        // outside a running event loop. They are delivered explicitly here, so that the callers
        // can check at once that FormConsultaPremios has become null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_abriu = aberto;
        return r;
    }

    int m_cafeteira = 0, m_desconto = 0, m_vale = 0;
    // Tells an empty result after cancelling from one where no dialog appeared, as both return no
    // prize.
    bool m_abriu = false;
};

} // namespace

TEST_F(DialogoPremios, EscolhaOuNenhumPeloTecladoEPelosBotoes)
{
    const struct {
        const char* caso;
        // Row made current before the action. The cancelling cases also have one, so their empty
        // result comes from the cancelling and not from a missing selection.
        int linha;
        std::function<void(TFormConsultaPremios*)> acao;
        int esperado; // index into the keys below, -1: none
    } casos[] = {
        {"F2", 1, [](TFormConsultaPremios* d) { tecla(d->SgDados, Qt::Key_F2); }, 1},
        {"Enter na lista", 2, [](TFormConsultaPremios* d) { tecla(d->SgDados, Qt::Key_Return); }, 2},
        {"Enter do teclado numérico na lista", 1,
         [](TFormConsultaPremios* d) { tecla(d->SgDados, Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r")); }, 1},
        {"botão Confirmar", 0, [](TFormConsultaPremios* d) { clica(d->BtnConfirmar); }, 0},
        {"F4", 1, [](TFormConsultaPremios* d) { tecla(d->SgDados, Qt::Key_F4); }, -1},
        {"Esc na lista", 1, [](TFormConsultaPremios* d) { tecla(d->SgDados, Qt::Key_Escape); }, -1},
        {"botão Cancelar", 1, [](TFormConsultaPremios* d) { clica(d->BtnCancelar); }, -1},
    };
    // Keys in the order the list shows its rows, so `esperado` equals `linha` whenever a prize is
    // chosen: F2 on row 1 must return m_desconto.
    const QList<int> chavesPorLinha{m_cafeteira, m_desconto, m_vale};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const std::optional<TPremio> r = busca([&](TFormConsultaPremios* d) {
            d->SgDados->setCurrentCell(c.linha, 0);
            c.acao(d);
        });
        EXPECT_TRUE(m_abriu);
        // Stops the test on a mismatch, which also protects the lookup below: past this point a
        // prize in `r` implies `esperado` >= 0, so at(-1) cannot happen.
        ASSERT_EQ(r.has_value(), c.esperado >= 0);
        if (r) {
            EXPECT_EQ(r->idPremio(), chavesPorLinha.at(c.esperado));
        }
        EXPECT_TRUE(FormConsultaPremios.isNull()) << "o diálogo se libera ao fechar";
    }

    // The prize handed back is loaded whole: the product's price as its value.
    const auto r = busca([](TFormConsultaPremios* d) { tecla(d->SgDados, Qt::Key_F2); });
    // No row was selected before this F2, yet product 7 is expected, which belongs to CAFETEIRA in
    // row 0: the dialog has to open with its first row current.
    ASSERT_TRUE(r);
    ASSERT_TRUE(r->produto());
    EXPECT_EQ(r->produto()->cdProduto(), 7);
    // The prize was stored with "10" as its own value; 89,9 shows that the product's price takes
    // precedence.
    EXPECT_EQ(r->vlValor(), reais("89,9"));
}

TEST_F(DialogoPremios, SemPremioAoAlcanceNaoAbre)
{
    // The prizes' last day was yesterday by the server (the workstation's date would still be far
    // beyond them anyway).
    zv::db::Relogio::fixaServidor(em(1, 4, 9, 0));
    // Gives every prize the same last day, including DESCONTO, which ended on the 16th. Should the
    // dialog open after all, the click on Confirmar would return a prize and the checks below
    // would fail.
    sql(QStringLiteral("UPDATE Premio SET dtFinal = :d"), {{"d", QDate(2026, 3, 31)}});
    const std::optional<TPremio> r = busca([](TFormConsultaPremios* d) { clica(d->BtnConfirmar); });
    EXPECT_FALSE(r);
    EXPECT_FALSE(m_abriu);
    EXPECT_TRUE(FormConsultaPremios.isNull());
}

TEST_F(DialogoPremios, MostraClientePontosEPremios)
{
    // Starts filled so that the check after construction can see the constructor empty it. It is
    // declared before the dialog, which receives its address.
    std::optional<TPremio> escolhido = TNegPremio::getPremio(m_vale); // cleared by the dialog
    QPointer<TFormConsultaPremios> d = new TFormConsultaPremios(nullptr, &escolhido, cliente());
    EXPECT_FALSE(escolhido);
    d->show();
    QApplication::setActiveWindow(d);
    processa();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Consulta de prêmios para escolha do cliente"));
    EXPECT_EQ(d->GbDadosCliente->title(), QStringLiteral("Dados do Cliente"));
    EXPECT_EQ(acha<QLabel>(d, QStringLiteral("LblTituloCPF"))->text(), QStringLiteral("CPF/ CNPJ: "));
    EXPECT_EQ(d->LblCPF->text(), QStringLiteral("12345678909"));
    EXPECT_EQ(acha<QLabel>(d, QStringLiteral("LblTituloNome"))->text(), QStringLiteral("Nome........:"));
    EXPECT_EQ(d->LblNome->text(), QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(d->GbPontuacao->title(), QStringLiteral("Pontuação:"));
    EXPECT_EQ(d->LblPontuacao->text(), QStringLiteral("150"));

    QTableWidget* g = d->SgDados;
    QStringList titulos;
    for (int c = 0; c < g->columnCount(); ++c)
        titulos << g->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Prêmio"), QStringLiteral("Tipo"), QStringLiteral("Valor"),
                                    QStringLiteral("Codigo do Produto"), QStringLiteral("Descrição do produto"),
                                    QStringLiteral("Id Premio")}));
    // Hidden columns still hold their items, so the row checks below can read the product code in
    // column 3 and the prize key in column 5.
    EXPECT_TRUE(g->isColumnHidden(3));
    EXPECT_TRUE(g->isColumnHidden(5));
    EXPECT_EQ(g->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(g->rowHeight(0), 35);
    // Reads a row as text, with a cell that has no item counting as empty, as for the product
    // columns of prizes without a product.
    auto linha = [g](int l) {
        QStringList r;
        for (int c = 0; c < g->columnCount(); ++c)
            r << (g->item(l, c) ? g->item(l, c)->text() : QString());
        return r;
    };
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(linha(0), (QStringList{QStringLiteral("CAFETEIRA"), QStringLiteral("R$"), QStringLiteral("89,90"),
                                     QStringLiteral("7"), QStringLiteral("7 - CAFETEIRA"), QString::number(m_cafeteira)}));
    EXPECT_EQ(linha(1), (QStringList{QStringLiteral("DESCONTO"), QStringLiteral("%"), QStringLiteral("15,00"), QString(),
                                     QString(), QString::number(m_desconto)}));
    // 12,3456 is rounded to two decimals, giving 12,35; cutting it off would give 12,34.
    EXPECT_EQ(linha(2), (QStringList{QStringLiteral("VALE"), QStringLiteral("R$"), QStringLiteral("12,35"), QString(),
                                     QString(), QString::number(m_vale)}));

    // A click on the form puts the focus in the list.
    QApplication::setActiveWindow(d);
    // Moves the focus away from the list first, otherwise the hasFocus() check could pass without
    // the click doing anything.
    d->BtnCancelar->setFocus();
    processa();
    QMouseEvent clique(QEvent::MouseButtonPress, QPointF(5, 5), d->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    // Sent straight to the form, so no child widget lying under the point can take the click
    // instead.
    QApplication::sendEvent(d, &clique);
    EXPECT_TRUE(g->hasFocus());

    foto(d, QStringLiteral("FormConsultaPremios.png"));
    tecla(g, Qt::Key_F4);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull()) << "libera-se ao fechar";
    EXPECT_FALSE(escolhido);
}

TEST_F(DialogoPremios, ConfirmarSemLinhaDevolveNenhum)
{
    // Shown directly for a customer without points: an empty list.
    insere("Pessoa", {{"cdPessoa", 60}, {"nmPessoa", QStringLiteral("SEM PONTOS")}, {"Ser", QStringLiteral("C")},
                      {"Existir", QStringLiteral("F")}, {"dsAtivo", QStringLiteral("S")}});
    insere("Cliente", {{"cdPessoa", 60}});
    std::optional<TPremio> escolhido;
    QPointer<TFormConsultaPremios> d = new TFormConsultaPremios(nullptr, &escolhido, cliente(60));
    d->show();
    QApplication::setActiveWindow(d);
    processa();
    EXPECT_EQ(d->SgDados->rowCount(), 0);
    EXPECT_EQ(d->LblPontuacao->text(), QStringLiteral("0"));
    // With no rows there is no current one to confirm; F2 must still close the dialog and leave
    // the result empty.
    tecla(d->SgDados, Qt::Key_F2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull());
    EXPECT_FALSE(escolhido);
}

TEST_F(DialogoPremios, ValorSemSeparadorDeMilhar)
{
    // The value column reads "0.00": a prize of R$ 1.500 shows 1500,00.
    const int tv = premio(QStringLiteral("TELEVISOR"), 60, QDate(2026, 3, 1), QDate(2026, 3, 31), 1, "1500");
    std::optional<TPremio> escolhido;
    QPointer<TFormConsultaPremios> d = new TFormConsultaPremios(nullptr, &escolhido, cliente());
    QTableWidget* g = d->SgDados;
    // Finds the row by the key in hidden column 5, which keeps the test independent of where
    // TELEVISOR is sorted. The dialog is never shown: the constructor alone must fill the list.
    int linha = -1;
    for (int l = 0; l < g->rowCount(); ++l)
        if (g->item(l, 5) && g->item(l, 5)->text() == QString::number(tv))
            linha = l;
    // Without a match `linha` stays -1, for which item() returns null, and the next check would
    // dereference it.
    ASSERT_GE(linha, 0);
    EXPECT_EQ(g->item(linha, 2)->text(), QStringLiteral("1500,00"));
    d->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
