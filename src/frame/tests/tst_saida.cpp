#include "TestePrincipal.h"
#include "platform/core/Pastas.h"
#include "platform/db/Relogio.h"
#include "frame/forms/MdCadastro.h"

#include <QFile>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace zv::teste;

namespace {

const QString Lembrete = QStringLiteral("Tire diariamente o backup dos dados deste sistema.\n \nUm dia você poderá precisar "
                                        "desta copia de segurança!!!\n \nDeseja tirar o backup agora?");
const QString LembreteSair = QStringLiteral("Execute diariamente a rotina de backup dos dados deste sistema.\n \nUm dia você "
                                            "poderá precisar desta copia de segurança!!!\n \nDeseja tirar o backup agora?");
const QString Confirma = QStringLiteral("Tem certeza que deseja sair do sistema?");
const QString Negado = QStringLiteral("Acesso Negado!");

} // namespace

class Saida : public TestePrincipal {
protected:
    void SetUp() override
    {
        TestePrincipal::SetUp();
        p->show();
        processa();
    }
    void hora(const QTime& t) { zv::db::Relogio::fixaEstacao(QDateTime(QDate(2026, 3, 16), t)); }
    void responde(const std::vector<bool>& respostas)
    {
        for (bool r : respostas)
            mensagens().responde({r});
    }
    bool backupAberto() { return TelaAberta(QStringLiteral("MiBackup")) != nullptr; }
};

TEST_F(Saida, LembreteDaNoiteEConfirmacao)
{
    struct Caso {
        QTime hora;
        bool permissao;
        bool backupRegistrado;
        std::vector<bool> respostas;
        QStringList mensagens;
        bool fecha;
        bool backup;
    };
    const Caso casos[] = {
        {QTime(16, 59), true, true, {true}, {Confirma}, true, false},
        {QTime(16, 59), true, true, {false}, {Confirma}, false, false},
        {QTime(17, 0, 0), true, true, {true}, {Confirma}, true, false},
        {QTime(17, 1), true, true, {true}, {Lembrete}, false, true},
        {QTime(17, 1), true, true, {false, true}, {Lembrete, Confirma}, true, false},
        {QTime(17, 1), true, true, {false, false}, {Lembrete, Confirma}, false, false},
        {QTime(17, 1), false, true, {}, {Negado}, true, false},
        {QTime(17, 1), true, false, {true}, {Confirma}, true, false}, // no backup screen: item disabled
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(n++);
        EstadoLogin().Permissoes = {};
        m_linhas = 0;
        if (c.permissao)
            permite(56);
        if (c.backupRegistrado)
            tela(QStringLiteral("MiBackup"));
        else
            registraTela(QStringLiteral("MiBackup"), {});
        hora(c.hora);
        mensagens().limpa();
        responde(c.respostas);
        p->show();
        EXPECT_EQ(p->close(), c.fecha);
        EXPECT_EQ(mensagens().textos(), c.mensagens);
        EXPECT_EQ(backupAberto(), c.backup);
        if (c.backup) {
            EXPECT_FALSE(item(QStringLiteral("MiBackup"))->isEnabled());
            fecha(QStringLiteral("MiBackup"));
        }
    }
}

TEST_F(Saida, ComBackupAbertoSoConfirma)
{
    tela(QStringLiteral("MiBackup"));
    permite(56);
    hora(QTime(17, 30));
    item(QStringLiteral("MiBackup"))->trigger();
    ASSERT_TRUE(backupAberto());
    mensagens().limpa();
    mensagens().responde({false});
    EXPECT_FALSE(p->close());
    EXPECT_EQ(mensagens().textos(), QStringList{Confirma});
    // Closing the backup screen brings the reminder back.
    fecha(QStringLiteral("MiBackup"));
    mensagens().limpa();
    mensagens().responde({false, false});
    EXPECT_FALSE(p->close());
    EXPECT_EQ(mensagens().textos(), (QStringList{Lembrete, Confirma}));
}

TEST_F(Saida, ConfirmacaoPadraoNaoEJanelaEmEdicaoPodeSegurarOPrograma)
{
    using B = zv::Mensagens::Botao;
    hora(QTime(10, 0));
    // A registry screen in the middle of a new record.
    QPointer<TFrmMdCadastro> t = new TFrmMdCadastro;
    t->mostra();
    processa();
    t->Status = TFrmMdCadastro::Novo;

    // Enter on the confirmation does not leave; Cancelar on the screen's question keeps it all open.
    mensagens().responde({true});
    mensagens().responde({B::Cancelar});
    EXPECT_FALSE(p->close());
    ASSERT_EQ(mensagens().registros().size(), 2u);
    EXPECT_EQ(mensagens().registros()[0].texto, Confirma);
    EXPECT_EQ(mensagens().registros()[0].padrao, B::Nao);
    EXPECT_EQ(mensagens().registros()[1].texto, QStringLiteral("Deseja salvar as alterações antes de fechar?"));
    EXPECT_TRUE(p->isVisible());
    ASSERT_FALSE(t.isNull());
    EXPECT_TRUE(t->isVisible());

    // Não discards the record and the program ends.
    mensagens().limpa();
    mensagens().responde({true});
    mensagens().responde({B::Nao});
    EXPECT_TRUE(p->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(t.isNull());
}

// In the evening a user without the backup right is told "Acesso Negado!" and the program may end,
// but a screen in the middle of a record still asks first, and Cancelar keeps everything open.
TEST_F(Saida, AcessoNegadoAindaPerguntaPelaTelaEmEdicao)
{
    using B = zv::Mensagens::Botao;
    tela(QStringLiteral("MiBackup"));
    hora(QTime(17, 30));
    QPointer<TFrmMdCadastro> t = new TFrmMdCadastro;
    t->mostra();
    processa();
    t->Status = TFrmMdCadastro::Novo;

    mensagens().responde({B::Cancelar});
    EXPECT_FALSE(p->close());
    EXPECT_EQ(mensagens().textos(), (QStringList{Negado, QStringLiteral("Deseja salvar as alterações antes de fechar?")}));
    ASSERT_FALSE(t.isNull());
    EXPECT_TRUE(t->isVisible());

    mensagens().limpa();
    mensagens().responde({B::Nao});
    EXPECT_TRUE(p->close());
}

TEST_F(Saida, TresTentativasFechamSemPerguntar)
{
    tela(QStringLiteral("MiBackup"));
    hora(QTime(18, 0));
    EstadoLogin().TentativasLogin = 3;
    EXPECT_TRUE(p->close());
    EXPECT_TRUE(mensagens().registros().empty());
}

TEST_F(Saida, ItemSair)
{
    tela(QStringLiteral("MiBackup"));
    permite(56);
    QAction* sair = item(QStringLiteral("MiSair"));

    // Declining its own reminder leads to the close query's reminder.
    hora(QTime(17, 30));
    mensagens().responde({false, false, true});
    sair->trigger();
    EXPECT_EQ(mensagens().textos(), (QStringList{LembreteSair, Lembrete, Confirma}));
    EXPECT_FALSE(p->isVisible());

    // Accepting it opens the backup screen and the program stays.
    p->show();
    mensagens().limpa();
    sair->trigger();
    EXPECT_EQ(mensagens().textos(), QStringList{LembreteSair});
    EXPECT_TRUE(backupAberto());
    EXPECT_TRUE(p->isVisible());
    fecha(QStringLiteral("MiBackup"));

    // Without the right: the denial, and the close query closes after the same denial.
    EstadoLogin().Permissoes = {};
    mensagens().limpa();
    sair->trigger();
    EXPECT_EQ(mensagens().textos(), (QStringList{LembreteSair, Negado, Negado}));
    EXPECT_FALSE(p->isVisible());

    // In the afternoon only the confirmation; the toolbar button and Esc do the same.
    p->show();
    hora(QTime(10, 0));
    for (QAction* a : {sair, item(QStringLiteral("BtnSair"))}) {
        mensagens().limpa();
        mensagens().responde({false});
        a->trigger();
        EXPECT_EQ(mensagens().textos(), QStringList{Confirma});
        EXPECT_TRUE(p->isVisible());
    }
    mensagens().limpa();
    mensagens().responde({false});
    acha<QPushButton>(p, QStringLiteral("btnFechar"))->click();
    EXPECT_EQ(mensagens().textos(), QStringList{Confirma});
}

TEST_F(Saida, EscSoPerguntaNaPropriaJanelaPrincipal)
{
    // A shortcut clicks its button a moment later (the button shows itself pressed first).
    auto esc = [](QWidget* w) {
        tecla(w, Qt::Key_Escape);
        processa(250);
    };
    hora(QTime(10, 0));
    QApplication::setActiveWindow(p);
    tela(QStringLiteral("MiClientes"));
    permite(11);
    item(QStringLiteral("MiClientes"))->trigger();
    auto* campo = TelaAberta(QStringLiteral("MiClientes"))->findChild<QLineEdit*>();
    ASSERT_NE(campo, nullptr);
    campo->setFocus(Qt::OtherFocusReason);
    processa();
    ASSERT_TRUE(campo->hasFocus());

    // Inside a child window Esc belongs to its screen: no question (the recorder would answer
    // Yes), nothing closes.
    esc(campo);
    EXPECT_TRUE(mensagens().registros().empty());
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(abertas(), 1);

    // On the main window itself Esc starts the exit; No keeps the program.
    mensagens().limpa();
    mensagens().responde({false});
    auto* painel = acha<QWidget>(p, QStringLiteral("pnlFaleConosco"));
    painel->setFocus(Qt::OtherFocusReason);
    processa();
    ASSERT_TRUE(painel->hasFocus());
    esc(painel);
    EXPECT_EQ(mensagens().textos(), QStringList{Confirma});
    EXPECT_TRUE(p->isVisible());

    // Back in the child window, Esc is the screen's again.
    mensagens().limpa();
    campo->setFocus(Qt::OtherFocusReason);
    processa();
    esc(campo);
    EXPECT_TRUE(mensagens().registros().empty());
}

TEST_F(Saida, LimpezaApagaAsNovidades)
{
    for (const char* nome : {"Novidades.txt", "Fundo.jpg"}) {
        QFile f(zv::pastas::arquivo(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    mensagens().responde({false});
    EXPECT_FALSE(p->close());
    EXPECT_TRUE(QFile::exists(zv::pastas::arquivo(QStringLiteral("Novidades.txt"))));
    mensagens().responde({true});
    EXPECT_TRUE(p->close());
    EXPECT_FALSE(QFile::exists(zv::pastas::arquivo(QStringLiteral("Novidades.txt"))));
    EXPECT_FALSE(QFile::exists(zv::pastas::arquivo(QStringLiteral("Fundo.jpg"))));
}

TEST_F(Saida, TimerDeHoraEmHoraVerificaAtualizacoes)
{
    auto* timer = acha<QTimer>(p, QStringLiteral("TimerAtualizacao"));
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 3600000);
    p->TimerAtualizacaoTimer(); // nothing set: nothing happens
    int vezes = 0;
    const int chave = TFormPrincipal::verificacoesAtualizacao().registra([&] { ++vezes; });
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    TFormPrincipal::verificacoesAtualizacao().remove(chave);
    EXPECT_EQ(vezes, 1);
}
