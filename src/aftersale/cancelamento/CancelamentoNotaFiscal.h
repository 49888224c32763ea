#pragma once
#include "frame/util/Ganchos.h"
#include "platform/mail/Email.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

// The cancellation of a launch's electronic invoice at the authority (NF-e event, NFS-e request),
// called by the cancellation screen's confirm step inside its open transaction on `db`. Each
// answers the screen's Cancelamento_Homologado: false makes the caller roll its transaction back.
namespace zv::posvenda {

// Fewest characters of a cancellation's justification.
inline constexpr int MinimoJustificativa = 15;
inline constexpr const char* MsgJustificativaCurta = "A justificativa deve conter no mínimo 15 caracteres";
// The justification field's exit: a text of 1 to 14 characters shows the error and is emptied
// (answers false); an empty field passes here (the confirm step's required-field check catches it).
bool EdtJustificativaExit(QString& justificativa);

// The launch kinds of the output kind chosen in RgSaidas: 0 "E" and "X", 1 "F", 2 "H", 3 "I", 4 "J",
// 5 "M", 6 "K", 7 "L", 8 "3", 12 "Y", 13 "R"; other items give none.
QStringList tiposDaSaida(int indice);

// What the screen holds about the launch whose invoice is cancelled.
struct NotaACancelar {
    QString lancamento;    // EdtLancto, as typed
    int cdPessoa = 0;      // CbxCdPessoa
    QString nmPessoa;      // CbxPessoa
    QString dsStatus;      // the launch's own kind
    int saida = -1;        // the output kind selected in RgSaidas; -1 for an entry
    QString chave;         // nrChvAcesso
    QString protocolo;     // nrProtocolo
    QString justificativa; // EdtJustificativa
};

// The kinds whose rows the cancellation marks: those of the selected output kind, otherwise the
// launch's own kind only.
QStringList tiposMarcados(const NotaACancelar& nota);

struct OpcoesCancelamento {
    int esperaMs = 1000; // pause before the distribution copy and the remittance clean-up
    // Sends the notice; the real SMTP sender unless a test gives another.
    std::function<void(const zv::email::ContaSmtp&, const zv::email::Mensagem&)> enviaEmail;
    // Runs once the questions were answered and the authority's step is done, right before the
    // cancellation's transaction starts (a launch's, or a receipt's after its look-up): what another
    // workstation may do meanwhile, placed there by a test; nothing by default.
    std::function<void()> antesDaTransacao;
};

// Status messages of the NF-e event.
inline constexpr const char* MsgHomologado = "Cancelamento homologado com sucesso.";
inline constexpr const char* MsgJaHomologado = "Cancelamento já foi homologado.";
inline constexpr const char* MsgForaPrazo =
    "Cancelamento de NF-e homologado fora de prazo(o cancelamento fora do prazo é passível de multa).";
inline constexpr const char* MsgErroCancelamento = "Erro durante o Cancelamento";
inline constexpr const char* MsgFalhaEmail = "Falha no envio do email!\nObs:Verifique se o email cadastrado existe.";

// The NF-e cancellation event. "Chave Pendente" (a note that never had a key) passes without any
// call. Otherwise the event goes out with the server's time and the store's UTC offset and the
// justification without accents, XML-escaped and single-spaced; 135/155/573 mark the launch
// (NrCod_Sit = 2, kinds of tiposMarcados), file the authority's XML as returned under
// "Cancelamentos" and "Distribuição" (month of the server's date) and mail it to the person's
// NF-e address; any other status shows the error and answers false. An error of the component or
// of the file writing reaches the caller.
bool CancelaNFe(const QSqlDatabase& db, const NotaACancelar& nota, const OpcoesCancelamento& opcoes = {});

// The notice of a cancelled NF-e with the file attached.
zv::email::Mensagem mensagemCancelamento(const NotaACancelar& nota, const QString& nmEmpresa, const QString& remetente,
                                         const QString& destino, const QString& arquivo);
// Mails `arquivo` to the person's DSEMAILNFE: nothing without an address; the warning
// MsgFalhaEmail when the store has no mail account or the sending fails (the cancellation stands).
void EnviaEmailCancelamento(const QSqlDatabase& db, const NotaACancelar& nota, const QString& arquivo,
                            const OpcoesCancelamento& opcoes = {});

// The NFS-e cancellation. 5000 marks the launch, files the XML under the access key and, when the
// launch number is not blank, runs the remittance clean-up hooks; any other status files the
// component's first output under the launch number, shows the error and answers false.
bool CancelarNotaServico(const QSqlDatabase& db, const NotaACancelar& nota, const OpcoesCancelamento& opcoes = {});

// The clean-up of a launch's bank-slip remittance files after its service invoice was cancelled
// (registered by the library that writes those files).
Ganchos<void(const QString& lancamento)>& limpezaRemessas();

} // namespace zv::posvenda
