#pragma once
#include "platform/core/Currency.h"
#include "platform/tef/ConfiguracaoTef.h"
#include "platform/tef/TrocaArquivos.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace zv::vendas {

class TPagamentoComposto;
class TCartao;

// The card part's exchanges with the outside card clients (authorisation, confirmation, cancellation,
// non-confirmation; the bank's own client), over the file protocols of platform/tef. Widget-free:
// each exchange is handed to `executa`, which waits for it (the card dialog shows a wait panel with
// a cancel button; the default just runs the event loop).
class TTefCartao {
public:
    using Resultado = zv::tef::TrocaArquivos::Resultado;
    // Waits for one exchange; `mensagem` says what is awaited.
    using ExecutaTroca = std::function<Resultado(zv::tef::TrocaArquivos& troca, const QString& mensagem)>;
    // The clerk's pick of a registry card when the reported name is unknown; none: not picked.
    using EscolheCartao = std::function<std::optional<int>(const QString& nomeRecebido)>;

    enum class Desfecho {
        Aprovado,     // the card joined the payment (unconfirmed)
        Recusado,     // the network declined it, or the client withdrew it (mensagemOperador says why)
        SemModulo,    // the client did not take the request: "Módulo TEF não está ativo!"
        SemResposta,  // no answer within the time limit; the transaction was declared not confirmed
        Cancelado,    // the operator stopped the wait; the transaction was declared not confirmed
        Falha         // the request could not be made (number, folder): mensagemOperador says why
    };
    struct Autorizacao {
        Desfecho desfecho = Desfecho::Falha;
        QString identificacao;
        QString mensagemOperador;
        QString mensagemCliente;
        int numLinhasComprovante = 0;
    };

    TTefCartao(TPagamentoComposto& pagamento, zv::tef::Configuracao configuracao, ExecutaTroca executa = {},
               EscolheCartao escolhe = {});

    // The next transaction identification: Sequencial.nrTef plus one in its own short transaction;
    // past 9999 the stored number starts again at 1. Throws when it cannot be read (nothing is sent).
    static int proximoNumeroTEF(const QSqlDatabase& db);
    // The lines of a sale request (CRT): the value text with its comma removed (cents).
    static QStringList linhasVenda(const QString& identificacao, const QString& lancamento, const QString& valorTexto);
    // The 12-digit amount of a second-protocol request ("SP0001TTTTC" + these digits).
    static QString linhaVendaBanese(const QString& valorTexto);

    // Card-terminal sale: request, acknowledgement, answer; on approval the card joins the part.
    Autorizacao autorizarVenda(const QString& valorTexto, int numParcelas, const QString& tipoPagamento);
    // Reads an answer (already on disk as IntPos.001 in the answer folder): on approval builds the card,
    // keeps the answer as Resposta.N and appends the card. False (nothing appended) otherwise.
    bool pagamentoAutorizado(const QStringList& linhas, const QString& identificacao, Autorizacao& a, int numParcelas,
                             QString tipoPagamento);
    // Confirms (CNF) the card at `indice` (the last when -1); false with the reason when the client
    // did not acknowledge it: the card stays unconfirmed and the payment cannot be confirmed.
    bool confirmarPagamento(QString& mensagem, int indice = -1);
    // Cancels the terminal card with that identification: an unconfirmed one by NCN, a confirmed one
    // by CNC and its confirmation. True when the card left the part; a failed final confirmation
    // still answers true and says so in mensagemOperador.
    bool cancelarCartao(const QString& identificacao, QString& mensagemOperador, QString& mensagemCliente);

    // The bank's own client: request, acknowledgement and answer, kept answer, confirmation.
    Autorizacao autorizarVendaBanese(const QString& valorTexto, int numParcelas, const QString& tipoPagamento,
                                     zv::Currency valorCartao);
    // The kept second-protocol answer (card-terminal lines) of one answer line of the bank's client.
    QStringList linhasRespostaBanese(const QString& resposta) const;

    // Empties the answer and request folders (and the bank client's with `incluirBanese`).
    void limparPastas(bool incluirBanese) const;

private:
    Resultado troca(zv::tef::TrocaArquivos& t, const QString& mensagem);
    zv::tef::TrocaArquivos* novaTroca(bool banese, int esperaReconhecimentoMs);
    // NCN for a transaction identification; true when acknowledged.
    bool naoConfirmar(const QStringList& linhas, QString& mensagemOperador);
    bool naoConfirmarCartao(const TCartao& c, QString& mensagemOperador);
    void removeCartao(int indice);
    // Code, fee, term-less receivables and fiscal group of an approved card; false when no registry
    // card could be given to it.
    bool completaCartao(TCartao& c, int numParcelas, const QString& tipoPagamento);

    TPagamentoComposto& m_pagamento;
    zv::tef::Configuracao m_cfg;
    ExecutaTroca m_executa;
    EscolheCartao m_escolhe;
    std::unique_ptr<zv::tef::TrocaArquivos> m_troca;
};

} // namespace zv::vendas
