/*
 * Checks the system-message window built directly, opened through the login hook and opened from
 * the main window's toolbar. Every test starts from the same seeded messages and per-user read
 * marks, and the first compares what the window shows with what the table holds. The other two
 * also change the login hook and the screen registry, which live outside the fixture, so they
 * reset both before they end.
 */
#include "frame/data/DModulo.h"
#include "frame/shell/MenuPrincipal.h"
#include "frame/shell/MudancasSistema.h"
#include "frame/shell/PedeSenha.h"
#include "frame/shell/Principal.h"
#include "frame/shell/RegistroTelas.h"
#include "Tela.h"
#include "TesteBanco.h"
#include "TesteModulo.h"
#include "platform/db/Consulta.h"

#include <QAction>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>

using namespace zv::teste;

class Mudancas : public TesteModulo {
protected:
    void SetUp() override
    {
        TesteModulo::SetUp();
        zv::db::executa(db(), QStringLiteral(
            "INSERT INTO Mensagem (cdMensagem, dsSistema, dtAlteracao, dsAlteracao) VALUES "
            "(1, 'Retaguarda', '2026-03-01 08:00:00', 'Novo relatório de vendas'), "
            "(2, 'Retaguarda', '2026-03-10 08:00:00', 'Filtro por fornecedor'), "
            "(3, 'Fiscal', '2026-03-12 08:00:00', 'Nova versão do leiaute')"));
        // User 7 starts with messages 1 and 2 unread and 3 already read, and user 8 has a separate
        // unread copy of message 1. The counts 2, 1 and 3 expected below rest on these four rows.
        zv::db::executa(db(), QStringLiteral(
            "INSERT INTO MensagemUsuarios (cdMensagem, cdUsuario, lido) VALUES (1, 7, 0), (2, 7, 0), (3, 7, 1), (1, 8, 0)"));
    }
    // Counts in the table rather than in the window, so a click that only changed the grid would
    // not pass.
    int naoLidas(int usuario)
    {
        return zv::db::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM MensagemUsuarios WHERE cdUsuario = :u AND lido = 0"),
                               {{"u", usuario}}).toInt();
    }
};

TEST_F(Mudancas, MensagensNaoLidasSaoMarcadasAoClicar)
{
    TFormMudancasSistema tela(7, false);
    ASSERT_EQ(tela.quantidade(), 2);
    auto* grade = acha<QTableWidget>(&tela, QStringLiteral("DBGrid1"));
    EXPECT_EQ(grade->item(0, 2)->text(), QStringLiteral("Novo relatório de vendas")); // oldest first
    EXPECT_EQ(grade->item(0, 1)->text(), QStringLiteral("01/03/2026"));
    tela.show();
    foto(&tela, QDir(pasta()).filePath(QStringLiteral("mudancas.png")));
    Q_EMIT grade->cellClicked(0, 0);
    EXPECT_EQ(tela.quantidade(), 1);
    EXPECT_EQ(naoLidas(7), 1);
    EXPECT_EQ(naoLidas(8), 1); // another user's copy stays unread

    // Three messages but four per-user rows: a count of 3 means each message is listed once,
    // whether read or not.
    TFormMudancasSistema todas(0, true);
    EXPECT_EQ(todas.quantidade(), 3);
    EXPECT_EQ(todas.windowTitle(), QStringLiteral("Visualizações dos alertas do sistema "));
}

TEST_F(Mudancas, LoginAbreAsMensagensQuandoHa)
{
    // The hook is static, so its old value is kept here and put back at the end.
    const auto ganchosAntes = TFrmPedeSenha::abreMudancasSistema;
    registraMudancasSistema();
    TFormPrincipal principal;
    TFrmPedeSenha::abreMudancasSistema.executa(principal, QStringLiteral("7"));
    auto* tela = principal.findChild<TFormMudancasSistema*>(QStringLiteral("FormMudancasSistema"));
    ASSERT_NE(tela, nullptr);
    EXPECT_TRUE(tela->isVisible());
    // Deleting the window takes it out of the main window's children, so the search after the next
    // call can only find a newly opened one.
    delete tela;
    TFrmPedeSenha::abreMudancasSistema.executa(principal, QStringLiteral("99")); // nothing unread: nothing opens
    EXPECT_EQ(principal.findChild<TFormMudancasSistema*>(QStringLiteral("FormMudancasSistema")), nullptr);
    EXPECT_TRUE(TemTela(QStringLiteral("ToolButton16")));
    TFrmPedeSenha::abreMudancasSistema = ganchosAntes;
    // An empty entry replaces the screen registered under this button.
    registraTela(QStringLiteral("ToolButton16"), {});
}

TEST_F(Mudancas, AlertasAbremDoTamanhoDoConteudo)
{
    // Opened from the toolbar as the user does: the child windows are cascaded, which sizes each
    // one by its size hint.
    registraMudancasSistema();
    TFormPrincipal principal;
    MontaMenuPrincipal(principal);
    principal.resize(1280, 800);
    principal.show();
    processa();
    acha<QAction>(&principal, QStringLiteral("ToolButton16"))->trigger();
    processa();
    QMdiSubWindow* janela = principal.mdi()->activeSubWindow();
    ASSERT_NE(janela, nullptr);
    auto* tela = qobject_cast<TFormMudancasSistema*>(janela->widget());
    ASSERT_NE(tela, nullptr);
    foto(&principal, QStringLiteral("alertas.png"));

    // The title is not cut (room for the icon and the three buttons too).
    const QFontMetrics fmTitulo(QApplication::font("QMdiSubWindowTitleBar"));
    EXPECT_GT(janela->width(), fmTitulo.horizontalAdvance(tela->windowTitle()) + 100);
    // Every column shows its texts whole and every row is in sight.
    auto* grade = acha<QTableWidget>(tela, QStringLiteral("DBGrid1"));
    ASSERT_EQ(grade->rowCount(), 3);
    int altura = 0;
    // Adds up the row heights while checking the columns. The viewport leaves out header and
    // frame, so a viewport at least this high shows all three rows without scrolling.
    for (int r = 0; r < grade->rowCount(); ++r) {
        altura += grade->rowHeight(r);
        for (int c = 0; c < 3; ++c)
            EXPECT_GE(grade->columnWidth(c), grade->fontMetrics().horizontalAdvance(grade->item(r, c)->text()) + 6)
                << r << "," << c;
    }
    EXPECT_GE(grade->viewport()->height(), altura);
    EXPECT_EQ(grade->rowHeight(0), grade->rowHeight(1)); // one line each: nothing wraps
    registraTela(QStringLiteral("ToolButton16"), {});
    TFrmPedeSenha::abreMudancasSistema = {};
}
