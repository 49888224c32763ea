#pragma once
#include "frame/data/DModulo.h"
#include "frame/session/EstadoLogin.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/shell/PedeSenha.h"
#include "frame/shell/Principal.h"
#include "frame/data/SenhaUsuario.h"
#include "Tela.h"
#include "TesteBanco.h"
#include "TesteModulo.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTimer>
#include <functional>

// Types into a box key by key (its validator and filters apply), replacing what it held.
inline void escreve(QLineEdit* campo, const QString& texto)
{
    campo->clear();
    for (QChar c : texto)
        zv::teste::tecla(campo, c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

// A connected data module, a shown main window, a clean login state and the login's hooks
// recorded instead of acting.
class LoginTeste : public TesteModulo {
protected:
    void SetUp() override
    {
        TesteModulo::SetUp();
        EstadoLogin() = TEstadoLogin();
        m_principal = new TFormPrincipal;
        m_principal->show();
        m_termina = TFrmPedeSenha::TerminaAplicacao;
        TFrmPedeSenha::TerminaAplicacao = [this] { ++terminou; };
        // Two libraries on the same after-login hook: both run.
        m_aposLogin = TFrmPedeSenha::aposLogin.registra([this] { ++aposLogin; });
        m_aposLoginOutro = TFrmPedeSenha::aposLogin.registra([this] { ++aposLoginOutro; });
        m_mudancas = TFrmPedeSenha::abreMudancasSistema.registra(
            [this](TFormPrincipal&, const QString& cd) { mudancasDe << cd; });
    }
    void TearDown() override
    {
        delete m_principal;
        LiberaTravaInstancia();
        TFrmPedeSenha::aposLogin.remove(m_aposLogin);
        TFrmPedeSenha::aposLogin.remove(m_aposLoginOutro);
        TFrmPedeSenha::TerminaAplicacao = m_termina;
        TFrmPedeSenha::abreMudancasSistema.remove(m_mudancas);
        EstadoLogin() = TEstadoLogin();
        TesteModulo::TearDown();
    }

    QVariant um(const QString& sql, zv::db::Parametros p = {}) { return zv::db::escalar(db(), sql, p); }

    void usuario(const QString& nome, const QString& dsSenha, int cdPessoa)
    {
        zv::db::executa(db(), QStringLiteral("INSERT INTO Senha (cdPessoa, dsNome, dsSenha) VALUES (:c, :n, :s)"),
                        {{"c", cdPessoa}, {"n", nome}, {"s", dsSenha}});
    }
    // One permission row; `flags` holds the letters granted among N A E I B ("X" in their column).
    void permissao(const QString& nome, int tag, const QString& flags = {}, const QVariant& dsSenha = {})
    {
        auto x = [&](char c) { return flags.contains(QLatin1Char(c)) ? QVariant(QStringLiteral("X")) : QVariant(); };
        zv::db::executa(db(),
                        QStringLiteral("INSERT INTO Permissao (dsNome, dsSenha, nrTag, dsIncluir, dsAlterar, dsExcluir, "
                                       "dsVisualizar, dsImprimir, dsBaixa) VALUES (:n, :s, :t, :i, :a, :e, 'X', :p, :b)"),
                        {{"n", nome}, {"s", dsSenha.isValid() ? dsSenha : QVariant(QMetaType(QMetaType::QString))},
                         {"t", tag}, {"i", x('N')}, {"a", x('A')}, {"e", x('E')}, {"p", x('I')}, {"b", x('B')}});
    }

    // Opens the login window; nullptr when it did not open.
    TFrmPedeSenha* abre()
    {
        AbreLogin(*m_principal);
        zv::teste::processa();
        return FrmPedeSenha;
    }
    // Chooses a user, types the password and presses Enter.
    void entra(TFrmPedeSenha* tela, const QString& nome, const QString& senha)
    {
        escreve(tela->editUsuario()->lineEdit(), nome);
        tela->EditSenha()->setText(senha);
        zv::teste::tecla(tela->EditSenha(), Qt::Key_Return);
    }
    // Whether the login window went away.
    static bool loginFechado()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !FrmPedeSenha || !FrmPedeSenha->isVisible();
    }

    // Runs `acao` on the window of that name as soon as it is shown (for modal screens).
    template <typename T>
    static void quandoAbrir(const QString& nome, std::function<void(T*)> acao)
    {
        auto* timer = new QTimer;
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [timer, nome, acao] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* t = qobject_cast<T*>(w);
                if (t && t->isVisible() && t->objectName() == nome) {
                    timer->stop();
                    timer->deleteLater();
                    acao(t);
                    return;
                }
            }
        });
        timer->start();
    }

    // Every text of the event log, for looking for a password that must not be there.
    QString textoDoLog()
    {
        zv::db::Consulta q(db(), QStringLiteral("SELECT dsEvento, dsLancamento, dsDocumento, DadosAlteracao FROM LogEventos"));
        q.executa();
        QString t;
        while (q.proxima())
            for (int i = 0; i < 4; ++i)
                t += q.valor(i).toString() + QLatin1Char('\n');
        return t;
    }
    TFormPrincipal* m_principal = nullptr;
    std::function<void()> m_termina;
    int terminou = 0;
    int aposLogin = 0;
    int aposLoginOutro = 0;
    int m_aposLogin = 0;
    int m_aposLoginOutro = 0;
    int m_mudancas = 0;
    QStringList mudancasDe;
};
