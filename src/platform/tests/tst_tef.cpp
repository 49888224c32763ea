/*
 * Tests the exchange of files with a card-terminal client: a request goes into one folder, a
 * status file and an answer come back in another. The fixture gives each test fresh temporary
 * folders, a simulated client and an exchange with short waits. A test picks how the client
 * behaves, starts the request with inicia and then calls aguarda, which keeps the event loop
 * running until it has a Resultado. The last test covers the field readers and the numbering of
 * kept answers without the fixture.
 */
#include "platform/tef/ArquivosTef.h"
#include "platform/tef/SimuladorTef.h"
#include "platform/tef/TrocaArquivos.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using zv::tef::SimuladorTef;
using zv::tef::TrocaArquivos;
using Resultado = zv::tef::TrocaArquivos::Resultado;

namespace {

// A card-terminal client's two folders in a temporary folder, the simulator over them and an
// exchange with short waits.
class TrocaTef : public ::testing::Test {
protected:
    void SetUp() override
    {
        req = dir.filePath(QStringLiteral("Req"));
        resp = dir.filePath(QStringLiteral("Resp"));
        QDir().mkpath(req);
        QDir().mkpath(resp);
        sim = std::make_unique<SimuladorTef>(req, resp);
        troca = std::make_unique<TrocaArquivos>(zv::tef::protocoloIntPos(), req, resp);
        // The first value limits the wait for the status file and the second the wait for the
        // answer, both in milliseconds; tests that need a longer answer time call this again.
        troca->defineEsperas(800, 800, 10);
    }
    // The QFile closes on return, so the content is written out before the exchange looks for it.
    void escreve(const QString& pasta, const QString& nome, const QStringList& linhas)
    {
        QFile f(QDir(pasta).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(linhas.join(QStringLiteral("\r\n")).toLatin1());
    }

    // Declared first and so destroyed last: the simulator and the exchange are gone before the
    // folder is removed.
    QTemporaryDir dir;
    QString req, resp;
    std::unique_ptr<SimuladorTef> sim;
    std::unique_ptr<TrocaArquivos> troca;
};

// Field 001-000 holds the identification, 17, which the tests also pass to inicia to recognise the
// matching answer.
const QStringList venda{QStringLiteral("000-000 = CRT"), QStringLiteral("001-000 = 17"), QStringLiteral("003-000 = 1050"),
                        QStringLiteral("004-000 = 0"), QStringLiteral("999-999 = 0")};

} // namespace

TEST_F(TrocaTef, RequisicaoChegaInteiraEARespostaDaMesmaTransacaoEhLida)
{
    sim->inicia(10);
    troca->inicia(venda, true, QStringLiteral("17"));
    EXPECT_EQ(troca->aguarda(), Resultado::Respondida);
    ASSERT_EQ(sim->requisicoes.size(), 1);
    // Comparing whole lists checks that no line is lost, changed or reordered.
    EXPECT_EQ(sim->requisicoes.at(0), venda);
    EXPECT_FALSE(QDir(req).exists(QStringLiteral("IntPos.TMP")));
    EXPECT_FALSE(QDir(resp).exists(QStringLiteral("IntPos.STS"))) << "the status file is taken away";
    EXPECT_EQ(zv::tef::identificacaoDe(troca->resposta()), QStringLiteral("17"));
    EXPECT_TRUE(troca->resposta().contains(QStringLiteral("009-000 = 0")));
}

TEST_F(TrocaTef, RespostaDeOutraTransacaoEhApagadaEAEsperaContinua)
{
    // The simulator is not started in this test, so the files in the folder come from the test
    // alone. This answer carries 16 while 17 is awaited.
    escreve(resp, QStringLiteral("IntPos.STS"), {QStringLiteral("000-000 = CRT")});
    escreve(resp, QStringLiteral("IntPos.001"), {QStringLiteral("000-000 = CRT"), QStringLiteral("001-000 = 16")});
    // Leaves ample time for the right answer, which the timer writes after 200 ms.
    troca->defineEsperas(800, 3000, 10);
    troca->inicia(venda, true, QStringLiteral("17"));
    // The right answer arrives a little later.
    QTimer::singleShot(200, [&] {
        escreve(resp, QStringLiteral("IntPos.001"), {QStringLiteral("000-000 = CRT"), QStringLiteral("001-000 = 17"),
                                                     QStringLiteral("009-000 = 0")});
    });
    EXPECT_EQ(troca->aguarda(), Resultado::Respondida);
    EXPECT_EQ(zv::tef::identificacaoDe(troca->resposta()), QStringLiteral("17"));
}

TEST_F(TrocaTef, SemStatusDoClienteARequisicaoEhRetiradaNoLimite)
{
    sim->modo = SimuladorTef::Modo::Mudo;
    sim->inicia(10);
    QElapsedTimer t;
    t.start();
    troca->inicia(venda, true, QStringLiteral("17"));
    EXPECT_EQ(troca->aguarda(), Resultado::SemReconhecimento);
    // Shows that the 800 ms wait really took place, with some room for timer inaccuracy.
    EXPECT_GE(t.elapsed(), 700);
    EXPECT_FALSE(troca->reconhecida());
    EXPECT_FALSE(QDir(req).exists(QStringLiteral("IntPos.001"))) << "a request nobody awaits is not left behind";
}

TEST_F(TrocaTef, ClienteQueNuncaRespondeTerminaNoLimiteOuQuandoCancelado)
{
    // The client acknowledges but never answers, so the result is TempoEsgotado and not
    // SemReconhecimento.
    sim->modo = SimuladorTef::Modo::SoReconhece;
    sim->inicia(10);
    troca->inicia(venda, true, QStringLiteral("17"));
    EXPECT_EQ(troca->aguarda(), Resultado::TempoEsgotado);
    EXPECT_TRUE(troca->reconhecida());

    // Cancelled in the middle of a long wait: the event loop keeps running (the timer fires) and the
    // wait ends at once.
    troca->defineEsperas(800, 60000, 10);
    troca->inicia(venda, true, QStringLiteral("18"));
    int voltas = 0;
    QTimer pulso;
    // Cancels on the tenth pulse, about 200 ms after the start.
    QObject::connect(&pulso, &QTimer::timeout, [&] {
        if (++voltas == 10)
            troca->cancela();
    });
    pulso.start(20);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(troca->aguarda(), Resultado::Cancelada);
    EXPECT_GE(voltas, 10);
    // Far below the 60 s limit, so the wait can only have ended through the cancellation.
    EXPECT_LT(t.elapsed(), 5000);
}

TEST_F(TrocaTef, PastaQueNaoPodeSerCriadaEhFalhaComMotivo)
{
    // A plain file stands where the parent folder would have to be, so arquivo/Req cannot be
    // created whatever the user's permissions.
    escreve(dir.path(), QStringLiteral("arquivo"), {QStringLiteral("x")});
    TrocaArquivos t(zv::tef::protocoloIntPos(), dir.filePath(QStringLiteral("arquivo/Req")), resp);
    t.inicia(venda, true);
    EXPECT_EQ(t.aguarda(), Resultado::Falha);
    EXPECT_FALSE(t.erro().isEmpty());
}

TEST(ArquivosTef, CamposEGuardaDasRespostas)
{
    EXPECT_EQ(zv::tef::numeroCampo(QStringLiteral("009-000 = P1")), 9);
    // -1 marks a line whose field number is not numeric.
    EXPECT_EQ(zv::tef::numeroCampo(QStringLiteral("abc-000 = 1")), -1);
    EXPECT_EQ(zv::tef::subIndiceCampo(QStringLiteral("010-003 = 00001")), 3);
    // The value stays text, so its leading zeros survive.
    EXPECT_EQ(zv::tef::valorCampo(QStringLiteral("003-000 = 000000001050"), 12), QStringLiteral("000000001050"));

    QTemporaryDir d;
    auto cria = [&](const QString& nome) {
        QFile f(QDir(d.path()).filePath(nome));
        f.open(QIODevice::WriteOnly);
        f.write("x");
    };
    cria(QStringLiteral("Resposta.1"));
    cria(QStringLiteral("IntPos.001"));
    // Number 1 is asked for, but Resposta.1 exists, so the answer is kept under 2.
    EXPECT_EQ(QFileInfo(zv::tef::guardaResposta(QDir(d.path()).filePath(QStringLiteral("IntPos.001")), d.path(), 1)).fileName(),
              QStringLiteral("Resposta.2"))
        << "a number in use is skipped";
}
