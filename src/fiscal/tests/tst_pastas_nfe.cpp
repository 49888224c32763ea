/*
 * Checks where the XML of cancelled invoices is stored and how the NF-e layer finds its component,
 * certificate and context. The archive functions join the program folder, a kind folder, a month
 * folder and a number, write the bytes and return the path, which the tests read back. The
 * component test swaps shared factories and the certificate picker, and the context test changes
 * the shared login state. Both put these back at the end, since a leftover setting would reach the
 * tests that run after them.
 */
#include "fiscal/nfe/ConfiguracaoNfe.h"
#include "fiscal/nfe/PastasXmlNfe.h"
#include "frame/session/EstadoLogin.h"
#include "platform/core/Erro.h"
#include "platform/core/Pastas.h"
#include "platform/nfe/NfeUtil.h"
#include "platform/nfe/NfseCancelamento.h"

#include "TesteBanco.h"

#include <QDir>
#include <QFile>

using namespace zv::fiscal;

namespace {
// A file that cannot be opened reads as empty bytes, so a missing file shows up as a mismatch
// against the expected content.
QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class PastasNfe : public zv::teste::TesteTela {};

TEST_F(PastasNfe, NomeDoArquivoNaoSaiDaPasta)
{
    // Each dot, slash, backslash or colon becomes one underscore: the six characters before the x
    // in the second case give six underscores. Outer blanks are dropped, a hyphen stays, and an
    // empty number becomes "_" so that the file still has a name.
    const std::pair<const char*, const char*> casos[] = {
        {"000123", "000123"}, {"..\\..\\x", "______x"}, {"../etc", "___etc"}, {"12.3", "12_3"},
        {" 7-A ", "7-A"},     {"", "_"},              {"a/b:c", "a_b_c"},
    };
    for (const auto& [entrada, nome] : casos)
        EXPECT_EQ(nomeSeguro(QString::fromLatin1(entrada)), QString::fromLatin1(nome)) << entrada;
    EXPECT_EQ(pastaMes(QDate(2026, 2, 1)), QStringLiteral("02-2026"));
}

// The authority's bytes are kept as returned (no code-page conversion); both month folders are
// created; a second cancellation of the same number replaces both files.
TEST_F(PastasNfe, CancelamentoGravaBytesECopiaParaDistribuicao)
{
    // The accented letters, the dash and the euro sign take several bytes each in UTF-8, so a
    // conversion on the way to disk would break the byte comparisons below.
    const QByteArray xml = QStringLiteral("<procEventoNFe><xJust>Cancelamento por devolução – ç €</xJust></procEventoNFe>").toUtf8();
    const XmlCancelamentoNfe r = arquivaCancelamentoNfe(QStringLiteral("000123"), xml, QDate(2026, 3, 16), 0);
    const QDir raiz(QDir(zv::pastas::programa()).filePath(QStringLiteral("Nota Fiscal Eletrônica")));
    EXPECT_EQ(r.arquivo, raiz.filePath(QStringLiteral("Cancelamentos/03-2026/000123.xml")));
    EXPECT_EQ(r.distribuicao, raiz.filePath(QStringLiteral("Distribuição/03-2026/000123.xml")));
    EXPECT_EQ(le(r.arquivo), xml);
    EXPECT_EQ(le(r.distribuicao), xml);

    // Another day of the same month leads to the same 03-2026 folders, hence to the same two
    // files. The shorter content also shows that no tail of the first XML remains.
    const XmlCancelamentoNfe outra = arquivaCancelamentoNfe(QStringLiteral("000123"), "<novo/>", QDate(2026, 3, 20), 0);
    EXPECT_EQ(le(outra.arquivo), QByteArray("<novo/>"));
    EXPECT_EQ(le(outra.distribuicao), QByteArray("<novo/>"));

    const QString nfse = arquivaCancelamentoNfse(QStringLiteral("3512"), "<ok/>", QDate(2026, 4, 1));
    EXPECT_EQ(nfse, QDir(zv::pastas::programa()).filePath(QStringLiteral("Nota Fiscal de Servico/Cancelamentos/04-2026/3512.xml")));
}

TEST_F(PastasNfe, PastaQueNaoPodeSerCriadaEhErro)
{
    // A file where the kind folder should be.
    QDir().mkpath(zv::pastas::programa());
    QFile bloqueio(raizXmlNfse());
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    // No month folder can be created beneath a plain file, and the caller must get an error
    // instead of the path of a file that was never written.
    EXPECT_THROW(arquivaCancelamentoNfse(QStringLiteral("1"), "<x/>", QDate(2026, 3, 1)), zv::Erro);
}

TEST_F(PastasNfe, ComponenteIndisponivelERoteiro)
{
    // An empty factory makes criaNfeUtil() fall back to the default component, which answers a
    // cancellation with a fixed error message.
    zv::nfe::defineFabricaNfeUtil({});
    auto padrao = zv::nfe::criaNfeUtil();
    try {
        padrao->EnviarEventoCancelamento({}, {}, {}, {}, {});
        FAIL();
    } catch (const zv::Erro& e) {
        EXPECT_EQ(e.mensagem(), zv::nfe::mensagemNfeIndisponivel());
    }
    zv::nfe::defineFabricaNfseCancel({});
    EXPECT_THROW(zv::nfe::criaNfseCancel()->SolicitarCancelamentoNFSe({}), zv::Erro);
    // The certificate is chosen with the program's picker when it registered one.
    zv::nfe::defineEscolhaCertificado({});
    EXPECT_THROW(padrao->EscolherCertificado(nullptr), zv::Erro);
    // The component already existed before this picker was registered and still uses it, so the
    // picker is looked up at each call.
    zv::nfe::defineEscolhaCertificado([](QWidget*) { return std::optional<zv::nfe::CertificadoNfe>({QStringLiteral("LOJA"), QStringLiteral("AB12")}); });
    const auto escolhido = padrao->EscolherCertificado(nullptr);
    ASSERT_TRUE(escolhido);
    EXPECT_EQ(escolhido->numeroSerie, QStringLiteral("AB12"));
    zv::nfe::defineEscolhaCertificado({});

    // The script is shared between the test and the component. The component lives only for one
    // statement, yet the call it recorded can still be read here afterwards.
    auto roteiro = std::make_shared<zv::nfe::NfeUtilRoteiro::Roteiro>();
    roteiro->evento.status = 135;
    zv::nfe::defineFabricaNfeUtil([roteiro] { return std::make_unique<zv::nfe::NfeUtilRoteiro>(roteiro); });
    EXPECT_EQ(zv::nfe::criaNfeUtil()->EnviarEventoCancelamento({}, QStringLiteral("K"), {}, {}, {}).status, 135);
    ASSERT_EQ(roteiro->chamadas.size(), 1u);
    EXPECT_EQ(roteiro->chamadas[0].chave, QStringLiteral("K"));
    zv::nfe::defineFabricaNfeUtil({});
}

TEST_F(PastasNfe, ContextoEHoraDoEvento)
{
    // A full copy of the login state, written back below so that the changed authoriser,
    // environment and certificate do not leak into other tests.
    const TEstadoLogin antes = EstadoLogin();
    EstadoLogin().AutorizadorNFe.clear();
    EstadoLogin().ambienteNFe = 2;
    EstadoLogin().Certificado = QStringLiteral("CERT");
    zv::nfe::ContextoNfe c = contextoNfe();
    // With no authoriser set, contextoNfe() falls back to SVRS and also stores that choice in the
    // login state.
    EXPECT_EQ(c.uf, QStringLiteral("SVRS"));
    EXPECT_EQ(EstadoLogin().AutorizadorNFe, QStringLiteral("SVRS"));
    EXPECT_EQ(c.ambiente, 2);
    EXPECT_EQ(c.certificado, QStringLiteral("CERT"));
    EstadoLogin().ambienteNFe = 3;
    c = contextoNfe();
    // Login value 3 selects SCAN and goes out as environment 1, whereas value 2 passed through
    // unchanged.
    EXPECT_EQ(c.uf, QStringLiteral("SCAN"));
    EXPECT_EQ(c.ambiente, 1);
    EstadoLogin() = antes;
    // The offset is appended as text and the clock time is not shifted: 09:05:07 stays 09:05:07.
    // Single digits are padded to two.
    EXPECT_EQ(dataHoraEvento(QDateTime(QDate(2026, 3, 16), QTime(9, 5, 7)), QStringLiteral("-04:00")),
              QStringLiteral("2026-03-16T09:05:07-04:00"));
}
