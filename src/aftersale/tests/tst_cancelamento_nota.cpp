/*
 * Runs the cancellation of product and service invoices end to end against a test store. The
 * fixture fills the database and settings, replaces both fiscal components with scripted ones and
 * points the mail settings at a local SMTP server. A test first writes the answer the component
 * will give, then calls cancela(), and afterwards compares the archived files, the NrCod_Sit of
 * the rows, the messages shown, the recorded calls and the mail received. Settings are read from a
 * loaded copy, so a test that changes one has to load the configuration again before cancelling.
 */
#include "aftersale/cancelamento/CancelamentoNotaFiscal.h"

#include "frame/session/Configuracao.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/SegredosConfiguracao.h"
#include "platform/core/Pastas.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "platform/nfe/NfeUtil.h"
#include "platform/nfe/NfseCancelamento.h"

#include "LojaTeste.h"
#include "ServidorSmtpTeste.h"

#include <QDir>
#include <QFile>

using namespace zv::posvenda;

namespace {

// Answers empty bytes when the file cannot be opened, so a missing archive shows up as a content
// mismatch in the comparisons below.
QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Entry "000123" (kind C) of person 7 with its namesake of kind E; an output 000200 in kinds E and X.
class CancelamentoNotaTeste : public LojaTeste {
protected:
    void SetUp() override
    {
        LojaTeste::SetUp();
        // The spaces around the address are deliberate: the mail test expects the recipient
        // without them.
        insere(QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), 7}, {QStringLiteral("nmPessoa"), QStringLiteral("CLIENTE SETE")},
                                          {QStringLiteral("dsEmailNFe"), QStringLiteral(" cliente@exemplo.com.br ")}});
        // Two rows share number and person and differ only in kind, which lets the tests notice a
        // cancellation that marks by number alone.
        for (const char* tipo : {"C", "E"})
            lancamento(QStringLiteral("000123"), 7, QString::fromLatin1(tipo), QDate(2026, 3, 10), {});
        for (const char* tipo : {"E", "X"})
            lancamento(QStringLiteral("000200"), 7, QString::fromLatin1(tipo), QDate(2026, 3, 10), {});
        // The server has to start first, because its port goes into the address stored on the next
        // line.
        porta = smtp.inicia();
        config(QStringLiteral("dsServidorSmtp"), QStringLiteral("smtp://127.0.0.1:%1").arg(porta));
        config(QStringLiteral("dsEnviaEmail"), QStringLiteral("loja"));
        config(QStringLiteral("dsDominioEmail"), QStringLiteral("exemplo.com.br"));
        config(QStringLiteral("dsSenhaEmail"), zv::segredos::cifra(QStringLiteral("segredo")));
        ConfiguracaoLoja().carrega(db());
        // Copied before the company name and the environment are changed below, so that TearDown
        // can put the session back for the next test.
        antes = EstadoLogin();
        EstadoLogin().nmEmpresa = QStringLiteral("LOJA TESTE");
        EstadoLogin().ambienteNFe = 2;
        roteiro = std::make_shared<zv::nfe::NfeUtilRoteiro::Roteiro>();
        // The factory holds its own reference to the script. Each component it builds shares that
        // one object, so a test can set the answer before the call and still read the recorded
        // calls once the component is gone.
        zv::nfe::defineFabricaNfeUtil([r = roteiro] { return std::make_unique<zv::nfe::NfeUtilRoteiro>(r); });
        nfse = std::make_shared<zv::nfe::NfseCancelRoteiro::Roteiro>();
        zv::nfe::defineFabricaNfseCancel([r = nfse] { return std::make_unique<zv::nfe::NfseCancelRoteiro>(r); });
        opcoes.esperaMs = 0;
        // The real sender, to the local server without TLS.
        opcoes.enviaEmail = [](const zv::email::ContaSmtp& conta, const zv::email::Mensagem& m) {
            // The account arrives const, so the TLS requirement is lifted on a copy; the remaining
            // fields are used as the cancellation filled them.
            auto c = conta;
            c.exigeTls = false;
            zv::email::envia(c, m);
        };
    }
    // Empty functions replace the scripted factories, so a later test does not get components tied
    // to this fixture's scripts. The session is restored before the base fixture is taken down.
    void TearDown() override
    {
        zv::nfe::defineFabricaNfeUtil({});
        zv::nfe::defineFabricaNfseCancel({});
        EstadoLogin() = antes;
        smtp.para();
        LojaTeste::TearDown();
    }

    // The base case that tests copy and alter. The accents and repeated spaces in the
    // justification matter: the product invoice is expected to send it normalised, the service
    // invoice exactly as typed.
    NotaACancelar entrada() const
    {
        NotaACancelar n;
        n.lancamento = QStringLiteral("000123");
        n.cdPessoa = 7;
        n.nmPessoa = QStringLiteral("CLIENTE SETE");
        n.dsStatus = QStringLiteral("C");
        n.chave = QStringLiteral("35260312345678000199550010000001231000001234");
        n.protocolo = QStringLiteral("135260000012345");
        n.justificativa = QStringLiteral("Devolução  total   da mercadoria");
        return n;
    }
    // Runs the cancellation as the confirm step does: inside its transaction, committed on success.
    bool cancela(const NotaACancelar& n, bool servico = false)
    {
        // A false result or an exception leaves this scope without confirma(), so the refusal
        // tests read the rows as they stand with nothing committed.
        zv::db::Transacao t(db());
        const bool ok = servico ? CancelarNotaServico(db(), n, opcoes) : CancelaNFe(db(), n, opcoes);
        if (ok)
            t.confirma();
        return ok;
    }
    // Tests for an untouched row use isNull() on this answer, since toInt() would turn a null into
    // 0. A cancelled row holds 2.
    QVariant situacao(const char* numero, const char* tipo)
    {
        return zv::db::escalar(db(), QStringLiteral("SELECT NrCod_Sit FROM Lancto WHERE dsLancamento = :N AND dsStatus = :T"),
                               {{"N", QString::fromLatin1(numero)}, {"T", QString::fromLatin1(tipo)}});
    }
    QString arquivo(const QString& relativo) const { return QDir(zv::pastas::programa()).filePath(relativo); }

    ServidorSmtpTeste smtp;
    quint16 porta = 0;
    TEstadoLogin antes;
    std::shared_ptr<zv::nfe::NfeUtilRoteiro::Roteiro> roteiro;
    std::shared_ptr<zv::nfe::NfseCancelRoteiro::Roteiro> nfse;
    OpcoesCancelamento opcoes;
};

// A session started on 31/03 confirms the cancellation after midnight: the archive's month folder is
// the start-up date's (March), not the server's new month.
TEST_F(CancelamentoNotaTeste, PastaDoMesEhADaDataDeInicio)
{
    // The ç takes two bytes in UTF-8, so comparing raw bytes also catches an archive written in
    // another encoding.
    const QByteArray xml = QStringLiteral("<procEventoNFe><c>ç</c></procEventoNFe>").toUtf8();
    roteiro->evento = {135, QStringLiteral("Evento registrado"), "<pedido/>", xml};
    zv::db::Relogio::fixaDataExecucao(QDate(2026, 3, 31));
    zv::db::Relogio::fixaServidor(QDateTime(QDate(2026, 4, 1), QTime(0, 20)));
    ASSERT_TRUE(cancela(entrada()));
    EXPECT_EQ(le(arquivo(QStringLiteral("Nota Fiscal Eletrônica/Cancelamentos/03-2026/000123.xml"))), xml);
    EXPECT_FALSE(QFile::exists(arquivo(QStringLiteral("Nota Fiscal Eletrônica/Cancelamentos/04-2026/000123.xml"))));
}

TEST_F(CancelamentoNotaTeste, HomologadoArquivaMarcaEEnviaEmail)
{
    const QByteArray xml = QStringLiteral("<procEventoNFe><xJust>Devolução</xJust><c>ç</c></procEventoNFe>").toUtf8();
    roteiro->evento = {135, QStringLiteral("Evento registrado"), "<pedido/>", xml};
    // The workstation's clock is already in April: the event and the month folder follow the server.
    zv::db::Relogio::fixaEstacao(QDateTime(QDate(2026, 4, 1), QTime(0, 30)));
    ASSERT_TRUE(cancela(entrada()));

    const QString nome = arquivo(QStringLiteral("Nota Fiscal Eletrônica/Cancelamentos/03-2026/000123.xml"));
    EXPECT_EQ(le(nome), xml);
    EXPECT_EQ(le(arquivo(QStringLiteral("Nota Fiscal Eletrônica/Distribuição/03-2026/000123.xml"))), xml);
    // Only the row of the note's own kind changes; the mark is looked up by number and kind
    // together.
    EXPECT_EQ(situacao("000123", "C").toInt(), 2);
    EXPECT_TRUE(situacao("000123", "E").isNull()); // the namesake of another kind stays
    // The whole list is compared, so a mail warning beside the success text would fail here as
    // well.
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Cancelamento homologado com sucesso.")});

    ASSERT_EQ(roteiro->chamadas.size(), 1u);
    const auto& c = roteiro->chamadas[0];
    // The station was set to 1 April at 00:30, so a stamp of 16 March shows that its clock was not
    // used.
    EXPECT_EQ(c.dataHora, QStringLiteral("2026-03-16T10:00:00-03:00"));
    // Accents are dropped and runs of spaces become one: "Devolução  total   da" is sent as
    // "Devolucao total da".
    EXPECT_EQ(c.justificativa, QStringLiteral("Devolucao total da mercadoria"));
    EXPECT_EQ(c.ctx.ambiente, 2);

    const auto enviadas = smtp.mensagens();
    ASSERT_EQ(enviadas.size(), 1);
    // The sender is put together from two settings, dsEnviaEmail "loja" and dsDominioEmail
    // "exemplo.com.br".
    EXPECT_EQ(enviadas[0].de, QByteArray("<loja@exemplo.com.br>"));
    EXPECT_EQ(enviadas[0].para, QList<QByteArray>{"<cliente@exemplo.com.br>"});
    EXPECT_TRUE(enviadas[0].dados.contains("Subject: Envio de XML\r\n"));
    EXPECT_TRUE(enviadas[0].dados.contains("filename=\"000123.xml\""));
    // Forty base64 characters stand for the first 30 bytes of the XML. A short prefix stays within
    // one line of the encoded attachment, where the full text could be broken up.
    EXPECT_TRUE(enviadas[0].dados.contains(xml.toBase64().left(40)));
}

TEST_F(CancelamentoNotaTeste, JaHomologadoArquivaADistribuicao)
{
    // A duplicate event counts as success but brings no final XML here (the last field is empty).
    // The cancellation must therefore make a second call, passing on the request XML of the first,
    // and archive what that returns.
    roteiro->evento = {573, QStringLiteral("Duplicidade de evento"), "<pedido/>", {}};
    roteiro->xmlDistribuicao = "<distribuicao/>";
    ASSERT_TRUE(cancela(entrada()));
    ASSERT_EQ(roteiro->chamadas.size(), 2u);
    EXPECT_EQ(roteiro->chamadas[1].operacao, QStringLiteral("GerarXmlDistribuicao"));
    EXPECT_EQ(roteiro->chamadas[1].xmlPedido, QByteArray("<pedido/>"));
    EXPECT_EQ(le(arquivo(QStringLiteral("Nota Fiscal Eletrônica/Cancelamentos/03-2026/000123.xml"))), QByteArray("<distribuicao/>"));
    EXPECT_EQ(mensagens().textos().value(0), QStringLiteral("Cancelamento já foi homologado."));
    EXPECT_EQ(situacao("000123", "C").toInt(), 2);
}

TEST_F(CancelamentoNotaTeste, RecusadoNaoMudaNada)
{
    roteiro->evento = {217, QStringLiteral("Rejeição: NF-e não consta na base"), {}, {}};
    EXPECT_FALSE(cancela(entrada()));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Erro durante o Cancelamento\n\nRejeição: NF-e não consta na base"));
    EXPECT_EQ(mensagens().registros().back().tipo, zv::Mensagens::Tipo::Erro);
    EXPECT_TRUE(situacao("000123", "C").isNull());
    // Even the top folder must be absent: a refused event may not create directories on its way
    // out.
    EXPECT_FALSE(QDir(arquivo(QStringLiteral("Nota Fiscal Eletrônica"))).exists());
    EXPECT_TRUE(smtp.mensagens().isEmpty());
}

// Without the launch's kind nothing is sent: a cancellation never marks every kind of a number.
TEST_F(CancelamentoNotaTeste, SemTipoNaoCancela)
{
    auto n = entrada();
    n.dsStatus.clear();
    // The script would accept the event, so the exception and the empty call list show that the
    // kind is checked before the component is used.
    roteiro->evento = {135, {}, {}, "<x/>"};
    EXPECT_THROW(cancela(n), zv::Erro);
    EXPECT_TRUE(roteiro->chamadas.empty());
    EXPECT_TRUE(situacao("000123", "C").isNull());
    EXPECT_TRUE(situacao("000123", "E").isNull());
}

TEST_F(CancelamentoNotaTeste, ChavePendenteNaoChamaOComponente)
{
    auto n = entrada();
    n.chave = QStringLiteral("Chave Pendente");
    // A pending key answers true although nothing was sent or marked, so a true result alone does
    // not mean that the row now holds 2.
    EXPECT_TRUE(cancela(n));
    EXPECT_TRUE(roteiro->chamadas.empty());
    EXPECT_TRUE(situacao("000123", "C").isNull());
}

// An output marks the rows of its selected kind (0: "E" and "X"); the fuso of the store's setting.
TEST_F(CancelamentoNotaTeste, SaidaMarcaOTipoEscolhidoComOFusoDaLoja)
{
    config(QStringLiteral("dsFusoHorario"), QStringLiteral("-04:00"));
    ConfiguracaoLoja().carrega(db());
    // Code 155 is also accepted: the rows are marked as with 135, but the first message is
    // MsgForaPrazo.
    roteiro->evento = {155, {}, {}, "<x/>"};
    auto n = entrada();
    n.lancamento = QStringLiteral("000200");
    n.dsStatus = QStringLiteral("E");
    // For an output the selected index decides which kinds are marked, so the "X" row changes too
    // although dsStatus says "E".
    n.saida = 0;
    ASSERT_TRUE(cancela(n));
    EXPECT_EQ(situacao("000200", "E").toInt(), 2);
    EXPECT_EQ(situacao("000200", "X").toInt(), 2);
    EXPECT_TRUE(situacao("000123", "C").isNull());
    EXPECT_TRUE(roteiro->chamadas[0].dataHora.endsWith(QStringLiteral("-04:00")));
    // A setting that is not an offset falls back to the usual one.
    config(QStringLiteral("dsFusoHorario"), QStringLiteral("3h"));
    ConfiguracaoLoja().carrega(db());
    ASSERT_TRUE(cancela(n));
    EXPECT_TRUE(roteiro->chamadas.back().dataHora.endsWith(QStringLiteral("T10:00:00-03:00")));
    // Messages were not cleared between the two cancellations, so position 0 belongs to the first
    // one.
    EXPECT_EQ(mensagens().textos().value(0), QString::fromUtf8(MsgForaPrazo));
    EXPECT_EQ(tiposDaSaida(13), QStringList{QStringLiteral("R")});
    // An index with no kinds gives an empty list rather than a default kind.
    EXPECT_TRUE(tiposDaSaida(9).isEmpty());
}

// Without a mail account nothing is sent (no built-in account) and the user is warned.
TEST_F(CancelamentoNotaTeste, SemContaDeEmailAvisa)
{
    config(QStringLiteral("dsEnviaEmail"), QString());
    ConfiguracaoLoja().carrega(db());
    roteiro->evento = {135, {}, {}, "<x/>"};
    // The mail problem does not undo the cancellation: the result is still true and the
    // transaction commits.
    ASSERT_TRUE(cancela(entrada()));
    EXPECT_EQ(mensagens().ultimo(), QString::fromUtf8(MsgFalhaEmail));
    EXPECT_EQ(mensagens().registros().back().tipo, zv::Mensagens::Tipo::Aviso);
    EXPECT_TRUE(smtp.mensagens().isEmpty());
    EXPECT_EQ(situacao("000123", "C").toInt(), 2); // the cancellation stands

    // A person without an NF-e address: nothing sent, nothing said.
    zv::db::executa(db(), QStringLiteral("UPDATE Pessoa SET dsEmailNFe = NULL"));
    // Cleared so that the count below covers the second run only. The account is still missing,
    // yet a single text leaves no room for the mail warning beside the result.
    mensagens().limpa();
    ASSERT_TRUE(cancela(entrada()));
    EXPECT_EQ(mensagens().textos().size(), 1);
}

TEST_F(CancelamentoNotaTeste, Justificativa)
{
    // The limit is 15 characters: "curta demais 14" has exactly 15 and passes, "curta demais14"
    // has 14 and fails. An empty text passes, so the field can be left blank.
    const std::pair<const char*, bool> casos[] = {{"", true}, {"curta demais 14", true}, {"curta demais14", false}, {"x", false}};
    for (const auto& [texto, passa] : casos) {
        mensagens().limpa();
        QString j = QString::fromLatin1(texto);
        // The text is passed by reference: a rejected one is emptied, an accepted one stays as it
        // was.
        EXPECT_EQ(EdtJustificativaExit(j), passa) << texto;
        if (passa) {
            EXPECT_EQ(j, QString::fromLatin1(texto));
            EXPECT_TRUE(mensagens().textos().isEmpty());
        } else {
            EXPECT_TRUE(j.isEmpty());
            EXPECT_EQ(mensagens().ultimo(), QString::fromUtf8(MsgJustificativaCurta));
        }
    }
}

TEST_F(CancelamentoNotaTeste, NotaDeServico)
{
    int limpezas = 0;
    QString limpa;
    // The callback writes to two locals of this test, so it is removed by its id at the end,
    // before they go out of scope.
    const int gancho = limpezaRemessas().registra([&](const QString& l) {
        ++limpezas;
        limpa = l;
    });
    auto n = entrada();
    n.lancamento = QStringLiteral("12345");
    n.dsStatus = QStringLiteral("F");
    n.saida = 1;
    n.chave = QStringLiteral("NFSE9876");
    lancamento(QStringLiteral("12345"), 7, QStringLiteral("F"), QDate(2026, 3, 10), {});

    // A refusal still archives the service's return, under the launch number (12345.xml), while
    // the row stays unmarked and the clean-up callback does not run.
    nfse->resposta = {217, QStringLiteral("Nota já cancelada"), "<retorno>ç</retorno>", {}};
    EXPECT_FALSE(cancela(n, true));
    EXPECT_EQ(le(arquivo(QStringLiteral("Nota Fiscal de Servico/Cancelamentos/03-2026/12345.xml"))),
              QStringLiteral("<retorno>ç</retorno>").toUtf8());
    EXPECT_TRUE(situacao("12345", "F").isNull());
    EXPECT_EQ(limpezas, 0);

    // On success the XML comes from the last field and the file is named after the key,
    // NFSE9876.xml, so it does not overwrite the earlier refusal.
    nfse->resposta = {5000, {}, {}, "<cancelada/>"};
    EXPECT_TRUE(cancela(n, true));
    EXPECT_EQ(le(arquivo(QStringLiteral("Nota Fiscal de Servico/Cancelamentos/03-2026/NFSE9876.xml"))), QByteArray("<cancelada/>"));
    EXPECT_EQ(situacao("12345", "F").toInt(), 2);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Cancelamento homologado com sucesso."));
    EXPECT_EQ(limpezas, 1);
    EXPECT_EQ(limpa, QStringLiteral("12345"));
    ASSERT_EQ(nfse->pedidos.size(), 2u);
    // Unlike the product invoice, the service invoice receives the justification with its accents
    // and spacing intact.
    EXPECT_EQ(nfse->pedidos[1].justificativa, QStringLiteral("Devolução  total   da mercadoria"));
    EXPECT_TRUE(smtp.mensagens().isEmpty());
    limpezaRemessas().remove(gancho);
}
