// The plug-in lists of the frame: every library appends, nothing replaces another's hook.
#include "frame/data/Conexoes.h"
#include "frame/data/DModulo.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/data/LogEventos.h"
#include "frame/forms/MdCadastro.h"
#include "frame/shell/Principal.h"
#include "frame/shell/RegistroTelas.h"
#include "TesteTelaMdi.h"
#include "platform/core/Erro.h"
#include "platform/db/Conexao.h"

#include <QThread>

namespace {

// One plug-in point as a library sees it: add a hook that counts, remove it, and what sets it off.
struct PontoDeEncaixe {
    // Shown by SCOPED_TRACE, so a failure inside the shared loop tells which plug-in point it came
    // from.
    const char* nome;
    // Returns the key of the added hook; remove needs this same key to take out that hook and
    // leave the others.
    std::function<int(std::function<void()>)> registra;
    std::function<void(int)> remove;
    // Runs the real caller of the hooks, not the list itself, so the test covers the path from the
    // trigger to the hook.
    std::function<void()> dispara;
};

// F1 of a registry screen, without building one.
struct AjudaDeCadastro : TFrmMdCadastro {
    using TFrmMdCadastro::AbreAjuda;
};

} // namespace

class PontosDeEncaixe : public TesteTelaMdi {};

TEST_F(PontosDeEncaixe, DuasBibliotecasNoMesmoPontoRodamAmbas)
{
    QStringList avisados;
    // Hooks differ in signature from point to point, so each entry wraps the plain counting
    // function in a lambda of the type its list expects and drops the arguments. The release body
    // also has to return a value and answers with a zero Currency. This lets one loop treat all
    // the entries alike.
    const std::vector<PontoDeEncaixe> pontos = {
        {"sincronização do módulo de dados",
         [](auto f) { return TDModulo::sincronizacoes().registra(f); },
         [](int k) { TDModulo::sincronizacoes().remove(k); }, [this] { m_dm->tmrAtualizacaoTimer(); }},
        {"verificação de hora em hora",
         [](auto f) { return TFormPrincipal::verificacoesAtualizacao().registra(f); },
         [](int k) { TFormPrincipal::verificacoesAtualizacao().remove(k); },
         [this] { m_principal->TimerAtualizacaoTimer(); }},
        {"inventário do mês na abertura",
         [](auto f) { return TFormPrincipal::inventarios().registra([f](const QSqlDatabase&, const QDate&) { f(); }); },
         [](int k) { TFormPrincipal::inventarios().remove(k); }, [this] { m_principal->GeraInventario(); }},
        {"histórico de consignação na abertura",
         [](auto f) {
             // The connection and the date are ignored; the loop wants to know just whether the
             // hook ran.
             return TFormPrincipal::historicosConsignacao().registra([f](const QSqlDatabase&, const QDate&) { f(); });
         },
         [](int k) { TFormPrincipal::historicosConsignacao().remove(k); },
         [this] { m_principal->GeraHistoricoConsignacao(); }},
        {"abridor da ajuda",
         [](auto f) { return TFrmMdCadastro::ajudas().registra([f](int) { f(); }); },
         [](int k) { TFrmMdCadastro::ajudas().remove(k); }, [] { AjudaDeCadastro::AbreAjuda(7); }},
        {"corpo da liberação de vendas",
         [](auto f) { return TDModulo::registraLiberacao(2, [f](const QVariantList&) { f(); return zv::Currency(); }); },
         [](int k) { TDModulo::removeLiberacao(2, k); },
         [this] { m_dm->SP_LIBERACAOVENDAS02(QDateTime::currentDateTime(), 1); }},
        {"aviso de tela registrada",
         [](auto f) { return AoRegistrarTela([f](const QString&) { f(); }); }, [](int k) { RemoveAvisoTela(k); },
         [] {
             // Registering with an empty factory takes the item out again. Without that second
             // call, the next trigger would find the item taken and throw.
             registraTela(QStringLiteral("MiGanchoTeste"), [](QWidget*) { return new QWidget; });
             registraTela(QStringLiteral("MiGanchoTeste"), {});
         }},
    };
    for (const PontoDeEncaixe& p : pontos) {
        SCOPED_TRACE(p.nome);
        int a = 0, b = 0;
        // Both hooks are added before the trigger fires, so a list that kept just the last one
        // would leave a at zero.
        const int ka = p.registra([&a] { ++a; });
        const int kb = p.registra([&b] { ++b; });
        p.dispara();
        // The hooks hold references to counters that end with this pass of the loop, while the
        // lists are static. Both must be out before the pass ends, or a later trigger would write
        // to dead variables.
        p.remove(ka);
        p.remove(kb);
        // A trigger may call a hook more than once, so the exact number is left open; what counts
        // is that both ran, and equally often.
        EXPECT_GE(a, 1);
        EXPECT_GE(b, 1);
        EXPECT_EQ(a, b);
        // Removed: the next trigger reaches neither.
        const int antes = a;
        p.dispara();
        EXPECT_EQ(a, antes);
    }
}

TEST_F(PontosDeEncaixe, LiberacaoRodaTodosOsCorposERespondeOPrimeiroNaoZero)
{
    QStringList rodaram;
    // Builds a body that notes its name and gives a fixed answer. The name and the answer are
    // captured by value, because the parameters are gone when the body runs; the list is captured
    // by reference, to be read afterwards.
    auto corpo = [&rodaram](const char* nome, int resposta) {
        return [&rodaram, nome, resposta](const QVariantList&) {
            rodaram << QString::fromLatin1(nome);
            return zv::Currency::deInteiro(resposta);
        };
    };
    const int k1 = TDModulo::registraLiberacao(4, corpo("a", 0));
    const int k2 = TDModulo::registraLiberacao(4, corpo("b", 7));
    const int k3 = TDModulo::registraLiberacao(4, corpo("c", 3));
    // The answers are 0, 7 and 3: the first that is not zero is 7. The body "c" still runs after
    // it, so a body cannot count on being skipped once the answer is settled.
    EXPECT_EQ(m_dm->SP_LIBERACAOVENDAS04(1), zv::Currency::deInteiro(7));
    EXPECT_EQ(rodaram, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    TDModulo::removeLiberacao(4, k2);
    // With "b" removed the answers are 0 and 3, so the zero of "a" is passed over and 3 is
    // returned.
    EXPECT_EQ(m_dm->SP_LIBERACAOVENDAS04(1), zv::Currency::deInteiro(3));
    TDModulo::removeLiberacao(4, k1);
    TDModulo::removeLiberacao(4, k3);
    // With these bodies removed the answer is a zero Currency, not an error.
    EXPECT_EQ(m_dm->SP_LIBERACAOVENDAS04(1), zv::Currency());
}

TEST_F(PontosDeEncaixe, SegundaFabricaParaOMesmoItemEErroEAPrimeiraFica)
{
    registraTela(QStringLiteral("MiGanchoTeste"), [](QWidget*) {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("primeira"));
        return w;
    });
    try {
        registraTela(QStringLiteral("MiGanchoTeste"), [](QWidget*) { return new QWidget; });
        // Reached only if the second registration did not throw.
        ADD_FAILURE() << "a segunda fábrica foi aceita";
    } catch (const zv::Erro& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("A tela do item MiGanchoTeste já está registrada."));
    }
    // Created without a parent, so the unique_ptr is the widget's owner. The object name tells
    // which of the two factories built it.
    std::unique_ptr<QWidget> tela(CriaTela(QStringLiteral("MiGanchoTeste"), nullptr));
    EXPECT_EQ(tela->objectName(), QStringLiteral("primeira"));
    // The register outlives the test, and another test here uses the same item name; leaving the
    // factory in would make that registration throw.
    registraTela(QStringLiteral("MiGanchoTeste"), {});
    EXPECT_FALSE(TemTela(QStringLiteral("MiGanchoTeste")));
}

// The helpers that take no connection use the calling thread's own: the main connection on the
// main thread, the thread connection on a worker, never the main one from a worker.
TEST_F(PontosDeEncaixe, AjudantesUsamAConexaoDaThread)
{
    EXPECT_EQ(ConexaoAtual().connectionName(), QString::fromLatin1(TDModulo::NomeConexao));

    QString semConexao, nomeNaThread, falha;
    // The worker catches its exceptions itself, since one that left the thread function would end
    // the program. It leaves its results in the captured strings, which are read after wait() has
    // returned, so they need no lock.
    std::unique_ptr<QThread> t(QThread::create([&] {
        try {
            // Called before the thread has opened a connection: it must throw here and not fall
            // back to the main one.
            ConexaoAtual();
        } catch (const zv::Erro& e) {
            semConexao = QString::fromUtf8(e.what());
        }
        try {
            m_dm->abreConexaoThread();
            nomeNaThread = ConexaoAtual().connectionName();
            LogEventos::registra(QStringLiteral("na thread"), {}, {}, {}, 1, QStringLiteral("1"), {});
        } catch (const std::exception& e) {
            falha = QString::fromUtf8(e.what());
        }
        // These two lines stand outside the try block, so they run after a failure as well. The
        // thread's entry is cleared before the connection with that name is closed.
        DefineConexaoDaThread({});
        zv::db::fecha(QString::fromLatin1(TDModulo::NomeConexaoThread));
    }));
    t->start();
    t->wait();
    EXPECT_EQ(semConexao, QStringLiteral("Esta tarefa não tem conexão própria com o banco de dados."));
    EXPECT_EQ(nomeNaThread, QString::fromLatin1(TDModulo::NomeConexaoThread));
    EXPECT_EQ(falha, QString());
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE dsEvento = 'na thread'")).toInt(), 1);
}

TEST_F(PontosDeEncaixe, SincronizacaoQueFalhaVaiAoLogENaoImpedeAsOutras)
{
    int depois = 0;
    // The failing hook is registered first, so the counter of the second shows that the run went
    // on after the exception.
    const int k1 = TDModulo::sincronizacoes().registra([] { throw zv::Erro(QStringLiteral("falha da sincronização")); });
    const int k2 = TDModulo::sincronizacoes().registra([&depois] { ++depois; });
    m_dm->tmrAtualizacaoTimer();
    // The hooks go before the checks, because a failed ASSERT leaves the function at once and
    // would leave a hook in the static list pointing at depois.
    TDModulo::sincronizacoes().remove(k1);
    TDModulo::sincronizacoes().remove(k2);
    EXPECT_EQ(depois, 1);
    QFile log(CaminhoLogErro());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    // The log must name the place where the exception was caught as well as its message.
    EXPECT_TRUE(texto.contains(QStringLiteral("TDModulo.tmrAtualizacaoTimer"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("falha da sincronização"))) << texto.toStdString();
}
