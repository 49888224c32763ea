#include "frame/data/MensagensSistema.h"
#include "makerlink/mudancas/MudancasSistema.h"
#include "makerlink/mudancas/MudancasSistemaTodas.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "Tela.h"
#include "TestePrincipal.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace zv::teste;

namespace {

// Messages of users 7 and 8; the workstation's day is 20/03/2026.
class Mudancas : public TestePrincipal {
protected:
    void SetUp() override
    {
        TestePrincipal::SetUp();
        zv::db::Relogio::fixaEstacao(QDateTime(QDate(2026, 3, 20), QTime(9, 0)));
        zv::db::executa(db(), QStringLiteral(
            "INSERT INTO Mensagem (cdMensagem, dsSistema, dtAlteracao, dsAlteracao) VALUES "
            "(1, 'Retaguarda', '2026-03-01 08:00:00', 'Novo relatório de vendas'), "
            "(2, 'Retaguarda', '2026-03-10 00:00:00', 'Filtro por fornecedor'), "
            "(3, 'Fiscal', '2026-03-12 15:00:00', 'Nova versão do leiaute\nSegunda linha'), "
            "(4, 'Fiscal', '2026-03-13 00:00:00', 'Dia seguinte')"));
        zv::db::executa(db(), QStringLiteral(
            "INSERT INTO MensagemUsuarios (cdMensagem, cdUsuario, lido) VALUES (1, 7, 0), (2, 7, 0), (3, 7, 1), (4, 7, 0), "
            "(1, 8, 0), (99, 9, 0)"));
    }
    void TearDown() override
    {
        zv::db::Relogio::libera();
        TestePrincipal::TearDown();
    }
    int lido(int mensagem, int usuario)
    {
        return zv::db::escalar(db(), QStringLiteral("SELECT lido FROM MensagemUsuarios WHERE cdMensagem = :m AND cdUsuario = :u"),
                               {{"m", mensagem}, {"u", usuario}}).toInt();
    }
    static QStringList textos(const TBaseMudancasSistema& t)
    {
        QStringList r;
        for (int i = 0; i < t.DBGrid1->rowCount(); ++i)
            r << t.DBGrid1->item(i, 2)->text();
        return r;
    }
    static QList<int> codigos(const QList<MensagensSistema::Mudanca>& l)
    {
        QList<int> r;
        for (const auto& m : l)
            r << m.cdMensagem;
        return r;
    }
};

// A message written without a date lists first, oldest first, on both engines (PostgreSQL would put
// it last).
TEST_F(Mudancas, MensagemSemDataPrimeiroNosDoisMotores)
{
    using L = MensagensSistema::Leitura;
    zv::db::executa(db(), QStringLiteral("UPDATE Mensagem SET dtAlteracao = NULL WHERE cdMensagem = 4"));
    EXPECT_EQ(codigos(MensagensSistema::lista(db(), 7, L::Todas)), (QList<int>{4, 1, 2, 3}));
}

// Only the user's own copies, under the read filter; the period takes the whole of its last day
// (a message at 15:00 of the "a" day) and nothing of the day after.
TEST_F(Mudancas, ListasDoUsuarioPorLeituraEPeriodo)
{
    using L = MensagensSistema::Leitura;
    EXPECT_EQ(codigos(MensagensSistema::lista(db(), 7, L::NaoLidas)), (QList<int>{1, 2, 4}));
    EXPECT_EQ(codigos(MensagensSistema::lista(db(), 7, L::Lidas)), (QList<int>{3}));
    EXPECT_EQ(codigos(MensagensSistema::lista(db(), 7, L::Todas)), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(codigos(MensagensSistema::lista(db(), 8, L::Todas)), (QList<int>{1}));
    EXPECT_EQ(MensagensSistema::naoLidas(db(), 9), 1); // counted, though its message is missing
    EXPECT_TRUE(MensagensSistema::lista(db(), 9, L::Todas).isEmpty());

    struct Caso {
        QDate de, a;
        L leitura;
        QList<int> esperados; // newest first
    };
    const Caso casos[] = {
        {QDate(2026, 3, 10), QDate(2026, 3, 12), L::Todas, {3, 2}},
        {QDate(2026, 3, 12), QDate(2026, 3, 12), L::Todas, {3}},
        {QDate(2026, 3, 11), QDate(2026, 3, 13), L::NaoLidas, {4}},
        {QDate(2026, 3, 2), QDate(2026, 3, 9), L::Todas, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.de.toString(Qt::ISODate) + QStringLiteral(" a ") + c.a.toString(Qt::ISODate)).toStdString());
        EXPECT_EQ(codigos(MensagensSistema::listaPeriodo(db(), 7, c.de, c.a, c.leitura)), c.esperados);
    }
    const auto uma = MensagensSistema::listaPeriodo(db(), 7, QDate(2026, 3, 12), QDate(2026, 3, 12), L::Todas);
    ASSERT_EQ(uma.size(), 1);
    EXPECT_EQ(uma[0].dtAlteracao, QDateTime(QDate(2026, 3, 12), QTime(15, 0)));
    EXPECT_TRUE(uma[0].lido);
    EXPECT_EQ(uma[0].cdUsuario, 7);
}

// After the login: the user's unread rows, oldest first; a click shows the whole text and marks
// only his copy read, and the row stays until the choice changes.
TEST_F(Mudancas, JanelaDoLoginMarcaLidaAoClicar)
{
    abreMudancasSistema(*p, 7);
    auto* t = qobject_cast<TFormMudancasSistema*>(p->mdi()->activeSubWindow()->widget());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Mudanças no sistema"));
    EXPECT_TRUE(t->RbNaoLidas->isChecked());
    EXPECT_EQ(textos(*t), (QStringList{QStringLiteral("Novo relatório de vendas"), QStringLiteral("Filtro por fornecedor"),
                                       QStringLiteral("Dia seguinte")}));
    EXPECT_EQ(t->DBGrid1->item(1, 1)->text(), QStringLiteral("10/03/2026 00:00:00"));
    p->show();
    foto(p, QStringLiteral("mudancas-login.png"));

    Q_EMIT t->DBGrid1->cellClicked(0, 2);
    EXPECT_EQ(t->MemoDetalhes->toPlainText(), QStringLiteral("Novo relatório de vendas"));
    EXPECT_EQ(lido(1, 7), 1);
    EXPECT_EQ(lido(1, 8), 0);
    EXPECT_EQ(t->quantidade(), 3);

    t->RbLidas->setChecked(true);
    EXPECT_EQ(textos(*t), (QStringList{QStringLiteral("Novo relatório de vendas"), QStringLiteral("Nova versão do leiaute Segunda linha")}));
    EXPECT_TRUE(t->MemoDetalhes->toPlainText().isEmpty());
    Q_EMIT t->DBGrid1->cellClicked(1, 0);
    EXPECT_EQ(t->MemoDetalhes->toPlainText(), QStringLiteral("Nova versão do leiaute\nSegunda linha"));

    // Esc in the grid closes the window.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QPointer<TFormMudancasSistema> guarda(t);
    QApplication::sendEvent(t->DBGrid1, &esc);
    processa();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guarda.isNull());
}

// Unread copies whose messages are missing: the window still opens, with an empty list.
TEST_F(Mudancas, JanelaDoLoginSemMensagemAbreVazia)
{
    abreMudancasSistema(*p, 9);
    auto* t = p->findChild<TFormMudancasSistema*>(QStringLiteral("FormMudancasSistema"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->quantidade(), 0);
}

// The period window from the toolbar: the last 365 days, every message of the user, newest first;
// the button stays off while it is open; a message of the "a" day at 15:00 is listed.
TEST_F(Mudancas, JanelaDoPeriodoPelaBarra)
{
    EstadoLogin().cdUsuario = QStringLiteral("7");
    m_telas.insert(QStringLiteral("ToolButton16"));
    registraTela(QStringLiteral("ToolButton16"), [](QWidget* pai) -> QWidget* {
        return new TFormMudancasSistemaTodas(EstadoLogin().codigoUsuario(), pai);
    });
    p->show();
    QAction* botao = item(QStringLiteral("ToolButton16"));
    botao->trigger();
    processa();
    auto* t = qobject_cast<TFormMudancasSistemaTodas*>(TelaAberta(QStringLiteral("ToolButton16")));
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(botao->isEnabled());
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Visualizações dos alertas do sistema "));
    EXPECT_EQ(t->DtpDe->date(), QDate(2025, 3, 20));
    EXPECT_EQ(t->DtpA->date(), QDate(2026, 3, 20));
    EXPECT_TRUE(t->RbTodas->isChecked());
    EXPECT_EQ(textos(*t), (QStringList{QStringLiteral("Dia seguinte"), QStringLiteral("Nova versão do leiaute Segunda linha"),
                                       QStringLiteral("Filtro por fornecedor"), QStringLiteral("Novo relatório de vendas")}));
    EXPECT_EQ(t->DBGrid1->item(0, 3)->text(), QStringLiteral("4"));
    EXPECT_EQ(t->DBGrid1->item(0, 4)->text(), QStringLiteral("7"));
    foto(p, QStringLiteral("mudancas-periodo.png"));

    t->DtpA->setDate(QDate(2026, 3, 12));
    EXPECT_EQ(textos(*t).value(0), QStringLiteral("Nova versão do leiaute Segunda linha"));
    t->RbNaoLidas->setChecked(true);
    EXPECT_EQ(textos(*t), (QStringList{QStringLiteral("Filtro por fornecedor"), QStringLiteral("Novo relatório de vendas")}));
    Q_EMIT t->DBGrid1->cellClicked(0, 0);
    EXPECT_EQ(lido(2, 7), 1);
    EXPECT_EQ(t->quantidade(), 2);

    fecha(QStringLiteral("ToolButton16"));
    EXPECT_TRUE(botao->isEnabled());
}

} // namespace
