#include "dialogs/busca/BuscaObjeto.h"
#include "dialogs/busca/FrmLiberaAutorizacao.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/data/SenhaUsuario.h"
#include "frame/util/Cifra.h"
#include "Tela.h"
#include "domain/tests/TesteDominio.h"
#include "platform/ui/FiltroTeclado.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>
#include <sodium.h>

using namespace zv::teste;

namespace {

// An Argon2id hash at the library's lowest cost: verified like any stored hash, only quicker.
QString hashRapido(const char* senha)
{
    EXPECT_GE(sodium_init(), 0);
    char hash[crypto_pwhash_STRBYTES];
    EXPECT_EQ(crypto_pwhash_str(hash, senha, strlen(senha), crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN), 0);
    return QString::fromLatin1(hash);
}

// SUPER (person 7, password "4321") may only view tag 21; GERENTE (person 8, "gr8") may change it.
class Liberacao : public TesteDominio {
protected:
    void SetUp() override
    {
        TesteDominio::SetUp();
        TFormLiberaAutorizacao::zeraRecusas();
        TFormLiberaAutorizacao::defineAtraso({});
        usuario("SUPER", 7, hashRapido("4321"));
        permissao("SUPER", 21, {"dsVisualizar"});
        usuario("GERENTE", 8, hashRapido("gr8"));
        permissao("GERENTE", 21, {"dsAlterar"});
    }
    void TearDown() override
    {
        TFormLiberaAutorizacao::zeraRecusas();
        TFormLiberaAutorizacao::defineAtraso({});
        TesteDominio::TearDown();
    }

    void usuario(const char* nome, int cdPessoa, const QString& dsSenha)
    {
        insere("Senha", {{"cdPessoa", cdPessoa}, {"dsNome", QString::fromLatin1(nome)}, {"dsSenha", dsSenha}});
    }
    // A permission row holding "X" in the given columns (the others null), under `dsSenha`.
    void permissao(const char* nome, int tag, const QStringList& marcadas, const QVariant& dsSenha = {},
                   const QString& marca = QStringLiteral("X"))
    {
        auto col = [&](const char* c) {
            return marcadas.contains(QString::fromLatin1(c)) ? QVariant(marca) : QVariant(QMetaType(QMetaType::QString));
        };
        insere("Permissao", {{"dsNome", QString::fromLatin1(nome)}, {"nrTag", tag}, {"dsIncluir", col("dsIncluir")},
                             {"dsAlterar", col("dsAlterar")}, {"dsExcluir", col("dsExcluir")},
                             {"dsVisualizar", col("dsVisualizar")}, {"dsImprimir", col("dsImprimir")},
                             {"dsBaixa", col("dsBaixa")},
                             {"dsSenha", dsSenha.isValid() ? dsSenha : QVariant(QMetaType(QMetaType::QString))}});
    }

    QPointer<TFormLiberaAutorizacao> abre(const QString& tag, const QString& coluna)
    {
        m_tem = true;
        m_cd = -1;
        auto* f = new TFormLiberaAutorizacao(nullptr, tag, coluna, m_tem, m_cd, QStringLiteral("joão"));
        f->show();
        processa();
        return f;
    }
    static void tenta(TFormLiberaAutorizacao* f, const QString& usuario, const QString& senha)
    {
        f->cbbUsuario->lineEdit()->clear();
        digita(f->cbbUsuario->lineEdit(), usuario);
        f->EdtSenha->clear();
        digita(f->EdtSenha, senha);
        tecla(f->EdtSenha, Qt::Key_Return);
    }
    // The refusal rows of the event log, oldest first.
    QStringList recusas()
    {
        zv::db::Consulta q(db(), QStringLiteral("SELECT dsEvento FROM LogEventos WHERE cdOpcao = '13' ORDER BY cdSequencial"));
        q.executa();
        QStringList r;
        while (q.proxima())
            r << q.valor(0).toString();
        return r;
    }

    bool m_tem = true;
    int m_cd = -1;
};

} // namespace

TEST_F(Liberacao, AcaoPedidaPelaColunaDaLinhaDaTag)
{
    // MATRIZ holds tag 1 to 6, each with "X" in one column only; tag 7 has an "S" in dsAlterar.
    usuario("MATRIZ", 5, hashRapido("m"));
    const char* colunas[] = {"dsIncluir", "dsAlterar", "dsExcluir", "dsVisualizar", "dsBaixa", "dsImprimir"};
    for (int t = 0; t < 6; ++t)
        permissao("MATRIZ", t + 1, {QString::fromLatin1(colunas[t])});
    permissao("MATRIZ", 7, {"dsAlterar"}, {}, QStringLiteral("S"));

    const struct {
        const char* acao;
        QList<int> liberadas; // tags 1 to 9 that release it
    } casos[] = {
        {"N", {1}}, {"A", {2}}, {"E", {3}}, {"V", {4}}, {"B", {5}}, {"I", {6}},
        // Any other letter releases on a row for the tag alone, whatever it holds.
        {"0", {1, 2, 3, 4, 5, 6, 7}},
        {"a", {1, 2, 3, 4, 5, 6, 7}},
    };
    for (const auto& c : casos) {
        QList<int> liberadas;
        for (int tag = 1; tag <= 9; ++tag) {
            const auto v = TFormLiberaAutorizacao::Verifica(QStringLiteral("MATRIZ"), QStringLiteral("m"),
                                                            QString::number(tag), QString::fromLatin1(c.acao));
            if (v.liberado)
                liberadas << tag;
            EXPECT_EQ(v.usuario.cdPessoa, 5);
        }
        EXPECT_EQ(liberadas, c.liberadas) << c.acao;
    }
    // A wrong password or an unknown user releases nothing, even for the row alone.
    EXPECT_FALSE(TFormLiberaAutorizacao::Verifica(QStringLiteral("MATRIZ"), QStringLiteral("M"), QStringLiteral("1"),
                                                  QStringLiteral("0")).liberado);
    EXPECT_FALSE(TFormLiberaAutorizacao::Verifica(QStringLiteral("NINGUEM"), QStringLiteral("m"), QStringLiteral("1"),
                                                  QStringLiteral("0")).liberado);
}

TEST_F(Liberacao, DireitosSaoDoUsuarioNaoDaSenha)
{
    // The rights belong to the login: a row kept under no password, or under whatever password
    // the user had when it was granted, still releases once the password is a hash.
    permissao("SUPER", 30, {"dsIncluir"}, QStringLiteral("velha"));
    EXPECT_TRUE(TFormLiberaAutorizacao::Verifica(QStringLiteral("super"), QStringLiteral("4321"), QStringLiteral("30"),
                                                 QStringLiteral("N")).liberado);

    // A legacy shifted password is accepted, replaced by a hash, and takes with it the rows left
    // under his older passwords, exactly as the login does: only the current rows release.
    const QString legado = CodificaSenha(QStringLiteral("abc"), QStringLiteral("C"));
    usuario("ANTIGO", 9, legado);
    permissao("ANTIGO", 21, {"dsAlterar"}, legado);
    permissao("ANTIGO", 40, {"dsIncluir"}, CodificaSenha(QStringLiteral("xyz"), QStringLiteral("C")));
    EXPECT_FALSE(TFormLiberaAutorizacao::Verifica(QStringLiteral("ANTIGO"), QStringLiteral("abc"), QStringLiteral("40"),
                                                  QStringLiteral("N")).liberado)
        << "linha deixada sob uma senha antiga não libera";
    const QString armazenada = um(QStringLiteral("SELECT dsSenha FROM Senha WHERE dsNome = 'ANTIGO'")).toString();
    EXPECT_TRUE(SenhaUsuario::ehHash(armazenada));
    EXPECT_TRUE(SenhaUsuario::confere(QStringLiteral("abc"), armazenada));
    const auto v = TFormLiberaAutorizacao::Verifica(QStringLiteral("ANTIGO"), QStringLiteral("abc"), QStringLiteral("21"),
                                                    QStringLiteral("A"));
    EXPECT_TRUE(v.liberado);
    EXPECT_EQ(v.usuario.cdPessoa, 9);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Permissao WHERE dsNome = 'ANTIGO'")).toInt(), 1);
}

// Two logins that differ only by an accent: "JOSÉ" chosen from the list checks José's password
// and rights, never those of Jose.
TEST_F(Liberacao, NomesQueDiferemSoPeloAcentoSaoDoisUsuarios)
{
    insere("Senha", {{"cdPessoa", 11}, {"dsNome", QStringLiteral("Jose")}, {"dsSenha", hashRapido("111")}});
    insere("Senha", {{"cdPessoa", 12}, {"dsNome", QStringLiteral("José")}, {"dsSenha", hashRapido("222")}});
    insere("Permissao", {{"dsNome", QStringLiteral("José")}, {"nrTag", 21}, {"dsAlterar", QStringLiteral("X")}});
    const auto v = TFormLiberaAutorizacao::Verifica(QStringLiteral("JOSÉ"), QStringLiteral("222"), QStringLiteral("21"),
                                                    QStringLiteral("A"));
    EXPECT_TRUE(v.liberado);
    EXPECT_EQ(v.usuario.cdPessoa, 12);
    EXPECT_FALSE(TFormLiberaAutorizacao::Verifica(QStringLiteral("JOSÉ"), QStringLiteral("111"), QStringLiteral("21"),
                                                  QStringLiteral("A")).liberado);
}

TEST_F(Liberacao, SoVisualizarRecusaAlterarELiberaVisualizar)
{
    EXPECT_EQ(zv::FiltroTeclado::instancia().modo(), zv::FiltroTeclado::Modo::Completo);
    auto f = abre(QStringLiteral("21"), QStringLiteral("A"));
    EXPECT_FALSE(m_tem) << "o diálogo começa sem liberação";
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Verificar Permissão"));
    // The users listed in capitals; the logged-in one proposed, upper-cased.
    QStringList nomes;
    for (int i = 0; i < f->cbbUsuario->count(); ++i)
        nomes << f->cbbUsuario->itemText(i);
    EXPECT_EQ(nomes, QStringList({"GERENTE", "SUPER"}));
    EXPECT_EQ(f->cbbUsuario->currentText(), QStringLiteral("JOÃO"));
    EXPECT_EQ(f->EdtSenha->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f->Label3->text(), QStringLiteral("Pressione \"ESC\" para sair"));
    foto(f, QStringLiteral("FormLiberaAutorizacao.png"));

    // Typed in lower case, the name is compared in capitals; the password box takes 15 characters,
    // as every password box does.
    tenta(f, QStringLiteral("super"), QStringLiteral("4321123456789012"));
    EXPECT_EQ(f->EdtSenha->text().size(), 15);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Acesso Negado")});
    tenta(f, QStringLiteral("super"), QStringLiteral("4321"));
    EXPECT_EQ(mensagens().textos().size(), 2) << "só visualizar não libera alterar";
    EXPECT_FALSE(m_tem);
    EXPECT_TRUE(f && f->isVisible());
    EXPECT_EQ(f->EdtSenha->selectedText(), QStringLiteral("4321")) << "a senha fica selecionada para outra tentativa";
    EXPECT_EQ(zv::FiltroTeclado::instancia().modo(), zv::FiltroTeclado::Modo::Completo);
    f->close();
    processa();

    mensagens().limpa();
    f = abre(QStringLiteral("21"), QStringLiteral("V"));
    tenta(f, QStringLiteral("SUPER"), QStringLiteral("4321"));
    EXPECT_TRUE(mensagens().textos().isEmpty());
    EXPECT_TRUE(m_tem);
    EXPECT_EQ(m_cd, 7) << "guarda quem liberou";
    processa();
    EXPECT_TRUE(f.isNull()) << "liberado, o diálogo fecha e se libera";
    // Enter goes on moving to the next control in the calling screen.
    EXPECT_EQ(zv::FiltroTeclado::instancia().modo(), zv::FiltroTeclado::Modo::Completo);
}

TEST_F(Liberacao, TresSenhasErradasTresRecusasRegistradasSemSenha)
{
    auto f = abre(QStringLiteral("21"), QStringLiteral("A"));
    tenta(f, QStringLiteral("GERENTE"), QStringLiteral("segredo1"));
    tenta(f, QStringLiteral("GERENTE"), QStringLiteral("segredo2"));
    tenta(f, QStringLiteral("SEGREDO3"), QStringLiteral("gr8")); // a password typed as the user
    ASSERT_EQ(mensagens().registros().size(), 3u);
    for (const auto& r : mensagens().registros()) {
        EXPECT_EQ(r.tipo, zv::Mensagens::Tipo::Aviso);
        EXPECT_EQ(r.texto, QStringLiteral("Acesso Negado"));
        EXPECT_EQ(r.titulo, QStringLiteral("Restrição de Acesso"));
    }
    const QStringList linhas = recusas();
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0], QStringLiteral("Senha recusada (liberação 21 A): usuário GERENTE"));
    EXPECT_EQ(linhas[2], QStringLiteral("Senha recusada (liberação 21 A): usuário não cadastrado"));
    // No typed text reaches any column of the log.
    zv::db::Consulta q(db(), QStringLiteral("SELECT * FROM LogEventos"));
    q.executa();
    while (q.proxima())
        for (int c = 0; c < q.registro().count(); ++c)
            for (const char* typed : {"segredo", "SEGREDO", "gr8"})
                EXPECT_FALSE(q.valor(c).toString().contains(QString::fromLatin1(typed))) << q.valor(c).toString().toStdString();
    EXPECT_FALSE(m_tem);
    EXPECT_EQ(m_cd, -1);
    // The third refusal reaches the workstation's limit: the password box waits.
    EXPECT_FALSE(f->EdtSenha->isEnabled());
    EXPECT_FALSE(f->LblAguarde->text().isEmpty());
    foto(f, QStringLiteral("FormLiberaAutorizacaoAguarde.png"));
    f->close();
    processa();
}

TEST_F(Liberacao, EsperaCrescenteAposOLimiteEmTodoOPrograma)
{
    GravaIniQuillon(QStringLiteral("Seguranca"), QStringLiteral("TentativasLiberacao"), QStringLiteral("2"));
    QList<int> pedidos;
    int atraso = 0;
    TFormLiberaAutorizacao::defineAtraso([&](int n) {
        pedidos << n;
        return atraso;
    });
    auto f = abre(QStringLiteral("21"), QStringLiteral("A"));
    tenta(f, QStringLiteral("GERENTE"), QStringLiteral("x"));
    EXPECT_TRUE(f->EdtSenha->isEnabled()) << "abaixo do limite não espera";
    EXPECT_TRUE(pedidos.isEmpty());
    // At the limit the box is disabled until the wait ends.
    tenta(f, QStringLiteral("GERENTE"), QStringLiteral("x"));
    EXPECT_EQ(pedidos, QList<int>{1});
    processa();
    EXPECT_TRUE(f->EdtSenha->isEnabled()) << "passada a espera, a senha volta";
    EXPECT_TRUE(f->LblAguarde->text().isEmpty());
    tenta(f, QStringLiteral("GERENTE"), QStringLiteral("x"));
    EXPECT_EQ(pedidos, QList<int>({1, 2})) << "cada recusa a mais espera mais";

    // Closing and opening again neither resets the count nor the wait.
    atraso = 60'000;
    processa();
    tenta(f, QStringLiteral("GERENTE"), QStringLiteral("x"));
    EXPECT_EQ(pedidos, QList<int>({1, 2, 3}));
    tecla(f->cbbUsuario, Qt::Key_Escape);
    processa();
    EXPECT_TRUE(f.isNull());
    f = abre(QStringLiteral("21"), QStringLiteral("A"));
    EXPECT_FALSE(f->EdtSenha->isEnabled());
    EXPECT_FALSE(f->LblAguarde->text().isEmpty());
    EXPECT_EQ(TFormLiberaAutorizacao::recusas(), 4);
    f->close();
    processa();

    // A granted release starts the count again: one refusal after it is below the limit.
    TFormLiberaAutorizacao::zeraRecusas();
    atraso = 0;
    pedidos.clear();
    f = abre(QStringLiteral("21"), QStringLiteral("A"));
    tenta(f, QStringLiteral("GERENTE"), QStringLiteral("x"));
    tenta(f, QStringLiteral("GERENTE"), QStringLiteral("gr8"));
    EXPECT_TRUE(m_tem);
    processa();
    f = abre(QStringLiteral("21"), QStringLiteral("A"));
    tenta(f, QStringLiteral("GERENTE"), QStringLiteral("x"));
    EXPECT_TRUE(pedidos.isEmpty());
    EXPECT_TRUE(f->EdtSenha->isEnabled());
    f->close();
    processa();
}

TEST_F(Liberacao, LimiteEEsperaPadrao)
{
    const struct {
        const char* valor;
        int tentativas;
    } limites[] = {{nullptr, 3}, {"5", 5}, {" 4 ", 4}, {"0", 3}, {"-2", 3}, {"três", 3}};
    for (const auto& l : limites) {
        if (l.valor)
            GravaIniQuillon(QStringLiteral("Seguranca"), QStringLiteral("TentativasLiberacao"), QString::fromUtf8(l.valor));
        EXPECT_EQ(TFormLiberaAutorizacao::tentativasPermitidas(), l.tentativas) << (l.valor ? l.valor : "(sem chave)");
    }
    const std::pair<int, int> esperas[] = {{1, 15'000}, {2, 30'000}, {3, 60'000}, {6, 480'000}, {7, 600'000}, {1000, 600'000}};
    for (const auto& [n, ms] : esperas)
        EXPECT_EQ(TFormLiberaAutorizacao::atrasoPadrao(n), ms) << n;
}

TEST_F(Liberacao, PelaFachada)
{
    // Esc at once: false, and the caller's flag false too.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TFormLiberaAutorizacao*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d, FormLiberaAutorizacao.data());
        tecla(d->cbbUsuario, Qt::Key_Escape);
    });
    bool tem = true;
    EXPECT_FALSE(TBuscaObjeto::LiberaAutorizacao(QStringLiteral("21"), QStringLiteral("A"), tem, 3, QStringLiteral("SUPER")));
    EXPECT_FALSE(tem);
    EXPECT_TRUE(recusas().isEmpty());
    EXPECT_TRUE(mensagens().textos().isEmpty());

    // Granted after a refusal.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TFormLiberaAutorizacao*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->cbbUsuario->currentText(), QStringLiteral("SUPER"));
        tenta(d, QStringLiteral("GERENTE"), QStringLiteral("gr"));
        tenta(d, QStringLiteral("GERENTE"), QStringLiteral("gr8"));
    });
    EXPECT_TRUE(TBuscaObjeto::LiberaAutorizacao(QStringLiteral("21"), QStringLiteral("A"), tem, 3, QStringLiteral("SUPER")));
    EXPECT_TRUE(tem);
    EXPECT_EQ(recusas().size(), 1);
    processa();
    EXPECT_TRUE(FormLiberaAutorizacao.isNull());
}

TEST_F(Liberacao, ErroDeBancoNaVerificacaoDeixaODialogoAberto)
{
    auto f = abre(QStringLiteral("21"), QStringLiteral("A"));
    escondeTabela(QStringLiteral("Permissao"));
    tenta(f, QStringLiteral("GERENTE"), QStringLiteral("gr8"));
    ASSERT_EQ(mensagens().textos().size(), 1);
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Erro: ")));
    EXPECT_FALSE(m_tem);
    EXPECT_TRUE(f && f->isVisible());
    f->close();
    processa();
}
