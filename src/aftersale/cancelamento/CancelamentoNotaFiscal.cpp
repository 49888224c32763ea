/*
 * Cancels an issued electronic invoice at the authority, for goods (CancelaNFe) and for services
 * (CancelarNotaServico), and reports the result to the user. Both work out the launch types first,
 * then call the authority, and after an accepting answer mark the note through TDAODocumento
 * before they archive the XML. The goods path then e-mails the archived file to the customer,
 * while the service path runs the hooks of limpezaRemessas. A false return means the authority's
 * answer was not an accepting one and the note was not marked; missing launch types throw before
 * the authority is called.
 */
#include "aftersale/cancelamento/CancelamentoNotaFiscal.h"

#include "domain/documentos/DAODocumento.h"
#include "fiscal/nfe/ConfiguracaoNfe.h"
#include "fiscal/nfe/PastasXmlNfe.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/session/Configuracao.h"
#include "frame/session/EstadoLogin.h"
#include "frame/store/ContaEmailLoja.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/nfe/NfeUtil.h"
#include "platform/core/Erro.h"
#include "platform/nfe/NfseCancelamento.h"
#include "platform/text/Utf8.h"
#include "platform/ui/CursorEspera.h"
#include "platform/ui/Mensagens.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <functional>

namespace zv::posvenda {
namespace {

// The archive's month folder is the start-up date's, as the session's other rows: a cancellation
// confirmed after midnight of a month's last day is filed with that month.
QDate dataArquivo(const QSqlDatabase&) { return zv::db::Relogio::dataExecucao(); }

} // namespace

// Returns false and empties the caller's text when the justification is too short, so the user
// starts it again. An empty text passes here, so a caller that requires a justification must check
// for that itself.
bool EdtJustificativaExit(QString& justificativa)
{
    const qsizetype n = justificativa.size();
    if (n >= 1 && n < MinimoJustificativa) {
        zv::mensagens().erro(zv::u8(MsgJustificativaCurta));
        justificativa.clear();
        return false;
    }
    return true;
}

// Maps the index of an outgoing kind to the type codes its launch may be stored under. Index 0
// gives two codes, E and X. An index without a case, such as 9, gives an empty list, which
// tiposMarcados takes as the sign to use the note's own status.
QStringList tiposDaSaida(int indice)
{
    switch (indice) {
    case 0: return {QStringLiteral("E"), QStringLiteral("X")};
    case 1: return {QStringLiteral("F")};
    case 2: return {QStringLiteral("H")};
    case 3: return {QStringLiteral("I")};
    case 4: return {QStringLiteral("J")};
    case 5: return {QStringLiteral("M")};
    case 6: return {QStringLiteral("K")};
    case 7: return {QStringLiteral("L")};
    case 8: return {QStringLiteral("3")};
    case 12: return {QStringLiteral("Y")};
    case 13: return {QStringLiteral("R")};
    default: return {};
    }
}

// The outgoing index wins over dsStatus: index 1 with status E gives F, while index 9 with status
// " E " gives the trimmed E. An empty result means neither source named a type, and both
// cancellation functions refuse to go on with it.
QStringList tiposMarcados(const NotaACancelar& nota)
{
    const QStringList saida = tiposDaSaida(nota.saida);
    if (!saida.isEmpty())
        return saida;
    return nota.dsStatus.trimmed().isEmpty() ? QStringList() : QStringList{nota.dsStatus.trimmed()};
}

zv::email::Mensagem mensagemCancelamento(const NotaACancelar& nota, const QString& nmEmpresa, const QString& remetente,
                                         const QString& destino, const QString& arquivo)
{
    zv::email::Mensagem m;
    m.remetenteNome = nmEmpresa;
    m.remetenteEndereco = remetente;
    m.destinatarioNome = nota.nmPessoa;
    m.destinatarioEndereco = destino.trimmed();
    m.assunto = QStringLiteral("Envio de XML");
    const QString branco = QStringLiteral(" ");
    m.linhas = {QStringLiteral("Esta mensagem refere-se ao cancelamento da Nota Fiscal Eletrônica Nacional de serie/número [01/")
                    + nota.lancamento + QStringLiteral("] emitida para:"),
                branco,
                branco,
                nota.nmPessoa,
                branco,
                branco,
                branco,
                QStringLiteral("Para verificar o cancelamento da nota referente à nota acima mencionada, acesse o site "
                               "https://www.nfe.fazenda.gov.br/portal"),
                branco,
                QStringLiteral("Chave de acesso: [NFe") + nota.chave + QStringLiteral("]"),
                QStringLiteral("Protocolo: [") + nota.protocolo + QStringLiteral("] "),
                branco,
                branco,
                QStringLiteral("Este e-mail foi enviado automaticamente pelo Sistema de Nota Fiscal Eletrônica (NF-e) da "
                               "QUILLON INFORMÁTICA LTDA")};
    // A file that cannot be opened leaves the message without an attachment and raises nothing,
    // which is why EnviaEmailCancelamento checks that the file exists before it builds the
    // message.
    QFile f(arquivo);
    if (f.open(QIODevice::ReadOnly))
        m.anexos.push_back({QFileInfo(arquivo).fileName(), f.readAll(), "application/xml"});
    return m;
}

namespace {

// A cancellation the authority accepted stands: a copy of it that cannot be written is reported
// (and the e-mail that would carry it skipped), never taken for a failed cancellation, which would
// leave the launch uncancelled here and every new try failing at the same folder.
bool arquivaSemDesfazer(const std::function<void()>& grava)
{
    try {
        grava();
        return true;
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFrmCancelamento.ArquivaXml"), zv::detalheDe(e));
        zv::mensagens().erro(QStringLiteral("O cancelamento foi registrado, mas o arquivo XML não pôde ser gravado.\r") + zv::mensagemDe(e));
        return false;
    }
}

} // namespace

// Runs after the cancellation is already accepted and marked, so a missing account or a failed
// send ends in a warning and gives the caller no result to act on.
void EnviaEmailCancelamento(const QSqlDatabase& db, const NotaACancelar& nota, const QString& arquivo, const OpcoesCancelamento& opcoes)
{
    const QString destino = zv::db::escalar(db, QStringLiteral("SELECT dsEmailNFe FROM Pessoa WHERE cdPessoa = :PESSOA"),
                                            {{"PESSOA", nota.cdPessoa}})
                                .toString()
                                .trimmed();
    // A customer without an invoice e-mail address is a normal case: nothing is sent and no
    // warning appears.
    if (destino.isEmpty())
        return;
    const auto conta = zv::loja::contaEmailLoja();
    if (!conta) {
        zv::mensagens().avisa(zv::u8(MsgFalhaEmail));
        return;
    }
    try {
        if (!QFileInfo::exists(arquivo))
            throw zv::Erro(QStringLiteral("Arquivo não encontrado."));
        const auto m = mensagemCancelamento(nota, EstadoLogin().nmEmpresa, conta->usuario, destino, arquivo);
        // A sender supplied in the options replaces the real one, and receives the same account
        // and message.
        if (opcoes.enviaEmail)
            opcoes.enviaEmail(*conta, m);
        else
            zv::email::envia(*conta, m);
    } catch (const std::exception&) {
        // The exception stops here because the note is already cancelled; passed on, it would make
        // CancelaNFe look failed to its caller.
        zv::mensagens().avisa(zv::u8(MsgFalhaEmail));
    }
}

bool CancelaNFe(const QSqlDatabase& db, const NotaACancelar& nota, const OpcoesCancelamento& opcoes)
{
    auto componente = zv::nfe::criaNfeUtil();
    const zv::nfe::ContextoNfe ctx = zv::fiscal::contextoNfe();
    // This key holds a placeholder text instead of an access key, so there is nothing to send: the
    // function reports success without calling the authority, marking the note or archiving
    // anything.
    if (nota.chave == QLatin1String("Chave Pendente"))
        return true;
    // Resolved before the authority is called: a throw after its acceptance would leave a
    // cancelled invoice unmarked here.
    const QStringList tipos = tiposMarcados(nota);
    if (tipos.isEmpty())
        throw zv::Erro(QStringLiteral("O tipo do lançamento a cancelar não foi informado."));

    // The event time comes from the database server's clock, not the station's, and is written
    // with the store's time zone.
    const QString momento = zv::fiscal::dataHoraEvento(zv::db::Relogio::agoraServidor(db), zv::fiscal::fusoHorarioLoja());
    // Runs of blanks become one (the authority refuses them).
    const QString justificativa = RetiraAcento(nota.justificativa).simplified();
    zv::nfe::RespostaEventoCancelamento r;
    {
        zv::CursorEspera a; // while the authority answers
        r = componente->EnviarEventoCancelamento(ctx, nota.chave, nota.protocolo, justificativa, momento);
    }
    // Three statuses count as cancelled: accepted, already registered, and accepted after the
    // deadline. With another status the authority's message is shown and the note stays unmarked.
    if (r.status != zv::nfe::StatusCancelamentoHomologado && r.status != zv::nfe::StatusEventoJaRegistrado
        && r.status != zv::nfe::StatusCancelamentoForaPrazo) {
        zv::mensagens().erro(zv::u8(MsgErroCancelamento) + QStringLiteral("\n\n") + r.mensagem);
        return false;
    }
    QByteArray xml = r.xmlResultado;
    // When the event was registered by an earlier try, the XML to archive is built from this
    // request instead of being taken from the answer. This lets a repeated cancellation complete
    // the local steps.
    if (r.status == zv::nfe::StatusEventoJaRegistrado) {
        QString mensagem;
        zv::CursorEspera a; // while the authority answers
        xml = componente->GerarXmlDistribuicao(ctx, r.xmlPedido, mensagem);
    }
    // Marked before the message and the archive, so that a folder that cannot be written does not
    // leave an accepted cancellation unmarked.
    TDAODocumento::marcaNotaCancelada(db, nota.lancamento, nota.cdPessoa, tipos);
    zv::mensagens().informa(zv::u8(r.status == zv::nfe::StatusCancelamentoHomologado ? MsgHomologado
                                  : r.status == zv::nfe::StatusEventoJaRegistrado     ? MsgJaHomologado
                                                                                      : MsgForaPrazo));
    zv::fiscal::XmlCancelamentoNfe arquivo;
    // The e-mail attaches the file archived here, so it is sent only when the archive step
    // succeeded and filled in the path.
    if (arquivaSemDesfazer([&] { arquivo = zv::fiscal::arquivaCancelamentoNfe(nota.lancamento, xml, dataArquivo(db), opcoes.esperaMs); }))
        EnviaEmailCancelamento(db, nota, arquivo.arquivo, opcoes);
    return true;
}

bool CancelarNotaServico(const QSqlDatabase& db, const NotaACancelar& nota, const OpcoesCancelamento& opcoes)
{
    auto servico = zv::nfe::criaNfseCancel();
    const TEstadoLogin& e = EstadoLogin();
    zv::nfe::PedidoCancelamentoNfse p;
    p.codigoMunicipio = e.Codigo_Municipio;
    p.certificado = e.Certificado;
    p.ambiente = zv::fiscal::ambienteNfe(e.ambienteNFe);
    p.cnpj = e.dsCGC;
    p.inscricaoMunicipal = e.IEMunicipal;
    p.chave = nota.chave;
    p.justificativa = nota.justificativa.trimmed();
    p.proxyHost = e.PROXY;
    p.proxyUsuario = e.USUARIOPROXY;
    p.proxySenha = e.SENHAPROXY;
    const zv::nfe::ContextoNfe ctx = zv::fiscal::contextoNfe();
    p.numeroSerie = ctx.numeroSerie;
    p.segundos = ctx.segundos;
    // The national standard is for a store without a municipal provider; the name goes into the
    // message of a municipality outside it.
    p.provedor = ConfiguracaoLoja().atual()->texto(QStringLiteral("dsProvedorNFSe"));
    p.nomeMunicipio = zv::db::escalar(db, QStringLiteral("SELECT dsMunicipio FROM Municipio WHERE cdMunicipio = :M"),
                                      {{"M", e.Codigo_Municipio.trimmed()}})
                          .toString()
                          .trimmed();
    // As in CancelaNFe, the types must be known before the request goes out.
    const QStringList tipos = tiposMarcados(nota);
    if (tipos.isEmpty())
        throw zv::Erro(QStringLiteral("O tipo do lançamento a cancelar não foi informado."));

    zv::nfe::RespostaCancelamentoNfse r;
    {
        zv::CursorEspera a; // while the authority answers
        r = servico->SolicitarCancelamentoNFSe(p);
    }
    if (r.status != zv::nfe::StatusNfseCancelada) {
        // A refusal is archived too, with the raw answer under the launch number; an accepted
        // cancellation is filed under the note's key instead.
        zv::fiscal::arquivaCancelamentoNfse(nota.lancamento, r.retorno, dataArquivo(db));
        zv::mensagens().erro(zv::u8(MsgErroCancelamento) + QStringLiteral("\n\n") + r.mensagem);
        return false;
    }
    TDAODocumento::marcaNotaCancelada(db, nota.lancamento, nota.cdPessoa, tipos);
    zv::mensagens().informa(zv::u8(MsgHomologado));
    arquivaSemDesfazer([&] { zv::fiscal::arquivaCancelamentoNfse(nota.chave, r.xmlResultado, dataArquivo(db)); });
    if (opcoes.esperaMs > 0)
        QThread::msleep(ulong(opcoes.esperaMs));
    // Reached only once the note is marked as cancelled. A blank launch number skips the hooks, as
    // they would have no launch to work on.
    if (!nota.lancamento.trimmed().isEmpty())
        limpezaRemessas().executa(nota.lancamento.trimmed());
    return true;
}

// Returns the one hook list of the program by reference, created on the first call, so that a
// handler added through it elsewhere is run by CancelarNotaServico with the trimmed launch number.
Ganchos<void(const QString&)>& limpezaRemessas()
{
    static Ganchos<void(const QString&)> g;
    return g;
}

} // namespace zv::posvenda
