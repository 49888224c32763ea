/*
 * Sells, confirms and cancels card payments by exchanging request and answer files with two card
 * clients, and keeps the payment's card list in step with the results. A sale writes a request,
 * waits for it through `troca`, parses the answer into a TCartao, completes that from the registry
 * and appends it to m_pagamento. A card-terminal card joins unconfirmed and waits for
 * confirmarPagamento, while a card of the bank's client joins already confirmed. Exchanges run one
 * at a time: novaTroca replaces the one held in m_troca, so an answer must be read before the next
 * exchange begins.
 */
#include "sales/cartao/TefCartao.h"

#include "frame/data/Contadores.h"
#include "platform/core/Erro.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "platform/tef/ArquivosTef.h"
#include "platform/text/Utf8.h"
#include "platform/text/Win1252.h"
#include "sales/cartao/ConsultasCartao.h"
#include "sales/pagamento/modelo/Pagamento.h"

#include <QDir>
#include <QFile>

namespace zv::vendas {

using zv::tef::TrocaArquivos;

namespace {

// Removes inner blanks too, not just those at the ends, so "HIPER CARD" compares equal to
// "HIPERCARD".
QString semBrancos(QString s) { return s.remove(QLatin1Char(' ')); }
QString semAspas(QString s) { return s.remove(QLatin1Char('"')); }
// The value of a kept line with its quotes taken off before it is cut (the quote is no part of it).
QString valorSemAspas(const QString& linha, int tamanho) { return semAspas(linha.mid(10)).trimmed().left(tamanho).trimmed(); }

// The default replaces only text that is empty or not a number. A readable "0" comes back as 0,
// which is why the instalment counts are checked for zero again afterwards.
int inteiroOu(const QString& texto, int padrao)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : padrao;
}

// An amount formatted as 12,50 becomes 1250, the form the 003-000 line carries.
QString centavos(zv::Currency valor) { return valor.formata(2, false).remove(QLatin1Char(',')); }

} // namespace

// The payment is held by reference and changed in place, so it must outlive this object. Both
// callbacks may be empty: `troca` and completaCartao test them before use.
TTefCartao::TTefCartao(TPagamentoComposto& pagamento, zv::tef::Configuracao configuracao, ExecutaTroca executa,
                       EscolheCartao escolhe)
    : m_pagamento(pagamento), m_cfg(std::move(configuracao)), m_executa(std::move(executa)), m_escolhe(std::move(escolhe))
{
}

int TTefCartao::proximoNumeroTEF(const QSqlDatabase& db)
{
    qint64 n = 0;
    try {
        // The reading and the possible reset of the counter share one transaction, so both are
        // confirmed together.
        zv::db::Transacao t(db);
        n = zv::contadores::proximoSequencial(db, QStringLiteral("nrTef"));
        // The identification has room for 10000 numbers: after the last one the counter starts again.
        if (n > 9999)
            zv::contadores::defineUltimos(db, {{QStringLiteral("nrTef"), 1}});
        t.confirma();
    } catch (const std::exception& e) {
        throw zv::Erro(u8("Não foi possível obter o número da transação TEF: ") + zv::mensagemDe(e), zv::detalheDe(e));
    }
    // Zero or a negative number is refused here, so it can't go out as an identification. When the
    // counter passes its limit, the number just read is still returned; the reset changes only the
    // stored one.
    if (n <= 0)
        throw zv::Erro(u8("Não foi possível obter o número da transação TEF."));
    return int(n);
}

QStringList TTefCartao::linhasVenda(const QString& identificacao, const QString& lancamento, const QString& valorTexto)
{
    // Only the comma is taken out of the amount, so the text must carry exactly two decimals and
    // no thousands separator: "12,50" becomes 1250, but "12,5" would become 125, which reads as
    // 1,25. Without a `lancamento` the 002-000 line is left out altogether.
    QStringList l{QStringLiteral("000-000 = CRT"), QStringLiteral("001-000 = ") + identificacao};
    if (!lancamento.isEmpty())
        l << QStringLiteral("002-000 = ") + lancamento + QLatin1Char(' ');
    // QString::remove changes the string in place, hence the copy of the const parameter.
    QString valor = valorTexto;
    l << QStringLiteral("003-000 = ") + valor.remove(QLatin1Char(',')) << QStringLiteral("004-000 = 0")
      << QStringLiteral("999-999 = 0");
    return l;
}

QString TTefCartao::linhaVendaBanese(const QString& valorTexto)
{
    // The raw value counts ten-thousandths, so dividing by 100 gives cents: "12,50" is 125000 raw,
    // then 1250, then "000000001250". Rounding to two decimals comes first, because the integer
    // division would simply cut off the rest. The width of 12 is a minimum: a larger number would
    // lengthen the line.
    const zv::Currency v = zv::Currency::deTexto(valorTexto).arredondaFormatado(2);
    return QStringLiteral("%1").arg(v.bruto() / 100, 12, 10, QLatin1Char('0'));
}

void TTefCartao::limparPastas(bool incluirBanese) const
{
    // The kept answers of cards already in the payment are stored in this same answer folder. Both
    // sale methods therefore clean up only while the card list is empty; doing it later would
    // delete those receipts.
    zv::tef::esvaziaPasta(m_cfg.pastaResposta);
    zv::tef::esvaziaPasta(m_cfg.pastaRequisicao);
    if (incluirBanese) {
        zv::tef::esvaziaPasta(m_cfg.pastaRequisicaoBanese);
        zv::tef::esvaziaPasta(m_cfg.pastaRespostaBanese);
    }
}

TrocaArquivos* TTefCartao::novaTroca(bool banese, int esperaReconhecimentoMs)
{
    // Assigning m_troca destroys the previous exchange, so a pointer returned by an earlier call
    // must not be used after this one.
    m_troca = banese ? std::make_unique<TrocaArquivos>(zv::tef::protocoloBanese(), m_cfg.pastaRequisicaoBanese,
                                                       m_cfg.pastaRespostaBanese)
                     : std::make_unique<TrocaArquivos>(zv::tef::protocoloIntPos(), m_cfg.pastaRequisicao, m_cfg.pastaResposta);
    // Only the wait for the acknowledgement differs between callers: confirmations pass their own
    // limit. The wait for the answer and the polling interval come from the configuration.
    m_troca->defineEsperas(esperaReconhecimentoMs, m_cfg.esperaRespostaMs, m_cfg.intervaloMs);
    return m_troca.get();
}

TTefCartao::Resultado TTefCartao::troca(TrocaArquivos& t, const QString& mensagem)
{
    // Without a callback the exchange does its own waiting. The outcome has the same type either
    // way, so callers need not know which one ran.
    return m_executa ? m_executa(t, mensagem) : t.aguarda();
}

TTefCartao::Autorizacao TTefCartao::autorizarVenda(const QString& valorTexto, int numParcelas, const QString& tipoPagamento)
{
    Autorizacao a;
    if (m_pagamento.cartao.cartoes.isEmpty())
        limparPastas(false);
    try {
        // The number is obtained before any request is written. On failure the outcome keeps its
        // default, Falha, and the client has received nothing.
        a.identificacao = QString::number(proximoNumeroTEF(m_pagamento.banco()));
    } catch (const zv::Erro& e) {
        a.mensagemOperador = e.mensagem();
        return a;
    }
    TrocaArquivos* t = novaTroca(false, m_cfg.esperaReconhecimentoMs);
    // The flag `true` asks for an answer after the acknowledgement, so success here is Respondida.
    // The exchanges started with `false` end at Reconhecida.
    t->inicia(linhasVenda(a.identificacao, m_pagamento.numeroDaNota, valorTexto), true, a.identificacao);
    const Resultado r = troca(*t, u8("Aguardando a resposta do TEF..."));
    switch (r) {
    case Resultado::Respondida:
        // The outcome and both messages are filled in by pagamentoAutorizado, so its bool result
        // is not needed here.
        pagamentoAutorizado(t->resposta(), a.identificacao, a, numParcelas, tipoPagamento);
        return a;
    case Resultado::SemReconhecimento:
        a.desfecho = Desfecho::SemModulo;
        a.mensagemOperador = u8("Módulo TEF não está ativo!");
        return a;
    case Resultado::TempoEsgotado:
    case Resultado::Cancelada: {
        a.desfecho = r == Resultado::Cancelada ? Desfecho::Cancelado : Desfecho::SemResposta;
        a.mensagemOperador = r == Resultado::Cancelada
                                 ? u8("A espera pela resposta do TEF foi cancelada.")
                                 : u8("O TEF não respondeu em %1 segundos.").arg(m_cfg.esperaRespostaMs / 1000);
        // Whatever the client may still approve is declared not confirmed: no card is charged
        // without being in the payment.
        if (t->reconhecida()) {
            QString aviso;
            // This starts a new exchange, which destroys the one `t` points to: `t` must not be
            // touched from here on. The text in `aviso` is dropped because the message below names
            // the transaction.
            const bool desfeita = naoConfirmar({QStringLiteral("000-000 = NCN"), QStringLiteral("001-000 = ") + a.identificacao,
                                                QStringLiteral("999-999 = 0")},
                                               aviso);
            a.mensagemOperador += desfeita ? u8(" A transação %1 foi desfeita.").arg(a.identificacao)
                                           : u8(" Não foi possível desfazer a transação %1: confira no terminal.")
                                                 .arg(a.identificacao);
        }
        return a;
    }
    // The remaining results keep the default outcome, Falha, with the exchange's own error text.
    default:
        a.mensagemOperador = t->erro();
        return a;
    }
}

bool TTefCartao::pagamentoAutorizado(const QStringList& linhas, const QString& identificacao, Autorizacao& a,
                                     int numParcelas, QString tipoPagamento)
{
    a.numLinhasComprovante = 0;
    // Starting from Recusado lets each early return below report a refusal without setting it
    // again. Only the last step changes it to Aprovado.
    a.desfecho = Desfecho::Recusado;
    const QStringList arquivosResposta{zv::tef::protocoloIntPos().resposta, zv::tef::protocoloIntPos().status};
    TCartao c;
    c.dataTransacao = zv::db::Relogio::agoraServidor(m_pagamento.banco()).date();
    bool aprovado = false;
    for (const QString& l : linhas) {
        const int campo = zv::tef::numeroCampo(l);
        // A negative number marks a line without a usable field number, which is skipped rather
        // than failing the whole answer.
        if (campo < 0)
            continue;
        switch (campo) {
        case 0:
            // An NCN in the header line ends the reading at once, whatever the other lines say.
            // The answer files are removed so that they aren't left for the next exchange in this
            // folder.
            if (l.left(13) == QLatin1String("000-000 = NCN")) {
                zv::tef::apaga(m_cfg.pastaResposta, arquivosResposta);
                return false;
            }
            break;
        case 1: c.identificacao = semBrancos(zv::tef::valorCampo(l, 10)); break;
        case 2: c.documentoFiscalVinculado = semBrancos(zv::tef::valorCampo(l, 12)); break;
        case 3: {
            // Only digits are kept, and they count as cents. Times 100 they give the raw scale of
            // Currency: "1250" becomes 125000, that is 12,50. A field without digits gives zero.
            QString digitos;
            for (const QChar ch : zv::tef::valorCampo(l, 12))
                if (ch.isDigit())
                    digitos += ch;
            c.valor = zv::Currency::deBruto(digitos.toLongLong() * 100);
            break;
        }
        case 9: {
            // Only "0" and "P1" count as approval. An answer without a 009 line stays refused,
            // since `aprovado` starts as false.
            const QString v = zv::tef::valorCampo(l, 3).trimmed();
            aprovado = v == QLatin1String("0") || v == QLatin1String("P1");
            break;
        }
        case 10:
            // Sub-index 3 carries a code that is turned into a card name, and that name later
            // takes precedence over the network name in the registry lookup. The network name
            // itself is the first 010 value that isn't empty; later ones don't replace it.
            if (zv::tef::subIndiceCampo(l) == 3)
                c.nomeCartaoSistema = TConsultaCartao::buscarNomeRedePeloCodigoBandeira(semBrancos(zv::tef::valorCampo(l, 5)));
            if (c.nomeRede.isEmpty())
                c.nomeRede = semBrancos(zv::tef::valorCampo(l, 15)).toUpper();
            break;
        case 11: c.tipoTransacao = semBrancos(zv::tef::valorCampo(l, 2)); break;
        case 12: c.numeroTransacaoNSU = semBrancos(valorSemAspas(l, 12)); break;
        case 13: c.cAut = zv::tef::valorCampo(l, 6); break;
        case 14: c.numeroLoteTransacao = semBrancos(zv::tef::valorCampo(l, 10)); break;
        // The count in the answer replaces the one the caller asked for, and unreadable text
        // counts as a single instalment.
        case 18: numParcelas = inteiroOu(semBrancos(zv::tef::valorCampo(l, 3)), 1); break;
        case 23: c.horaTransacao = semBrancos(zv::tef::valorCampo(l, 8)); break;
        case 27: c.finalizacao = semBrancos(zv::tef::valorCampo(l, 30)); break;
        // These three fields add up, as each may announce its own block of receipt lines. A count
        // that can't be read is taken as 18.
        case 28:
        case 712:
        case 714: a.numLinhasComprovante += inteiroOu(zv::tef::valorCampo(l, 2), 18); break;
        case 29:
            // A receipt line may name HIPERCARD although the network is another one, and the card
            // is then looked up under that name. The test uses the nomeRede read so far, so it
            // relies on the 010 line coming earlier.
            if (c.nomeRede != QLatin1String("HIPERCARD") && l.startsWith(QStringLiteral("029-004"))
                && semBrancos(semAspas(zv::tef::valorCampo(l, 30))) == QLatin1String("HIPERCARD"))
                c.nomeCartaoSistema = QStringLiteral("HIPERCARD");
            break;
        case 30: a.mensagemOperador = zv::tef::valorCampo(l, 40); break;
        case 31: a.mensagemCliente = zv::tef::valorCampo(l, 40); break;
        case 600: c.CNPJ = zv::tef::valorCampo(l, 14); break;
        case 601: c.tBand = zv::tef::valorCampo(l, 2); break;
        default: break;
        }
    }
    if (numParcelas == 0)
        numParcelas = 1;
    if (!aprovado) {
        zv::tef::apaga(m_cfg.pastaResposta, arquivosResposta);
        return false;
    }
    // The identification that was requested fills the gap, because confirmation, non-confirmation
    // and cancellation all name the transaction by it.
    if (c.identificacao.isEmpty())
        c.identificacao = identificacao;
    c.tpIntegra = 1;
    // A card the registry cannot take (unknown and not picked, or the registry unreadable) is
    // declared not confirmed: the customer is never charged for a card outside the payment.
    QString motivo = u8("O cartão não foi identificado no cadastro: a transação não foi confirmada.");
    // An exception while reading the registry leaves this false, so it ends in the same
    // non-confirmation as an unknown card, only with a different reason.
    bool completo = false;
    try {
        completo = completaCartao(c, numParcelas, tipoPagamento);
    } catch (const std::exception& e) {
        motivo = u8("Não foi possível ler o cadastro do cartão: a transação não foi confirmada. ") + zv::mensagemDe(e);
    }
    if (!completo) {
        // The old answer files go first, since the NCN exchange that follows works in the same
        // folder.
        zv::tef::apaga(m_cfg.pastaResposta, arquivosResposta);
        QString aviso;
        naoConfirmarCartao(c, aviso);
        // The reason replaces the client's approval text, and the customer message is cleared, so
        // neither still speaks of an approved sale.
        a.mensagemOperador = motivo;
        a.mensagemCliente.clear();
        return false;
    }
    // The number for the kept answer is the count of cards before the append, so the first card
    // gets 0 and the second 1. Keeping it after the append would shift the numbering.
    c.nomeArquivoRetorno = zv::tef::guardaResposta(QDir(m_cfg.pastaResposta).filePath(zv::tef::protocoloIntPos().resposta),
                                                   m_cfg.pastaResposta, int(m_pagamento.cartao.cartoes.size()));
    zv::tef::apaga(m_cfg.pastaResposta, {zv::tef::protocoloIntPos().status});
    // The total and the list change together, and only after all the steps that can refuse the
    // card.
    m_pagamento.cartao.valor += c.valor;
    m_pagamento.cartao.cartoes.append(c);
    a.desfecho = Desfecho::Aprovado;
    return true;
}

bool TTefCartao::completaCartao(TCartao& c, int numParcelas, const QString& tipoPagamento)
{
    Q_UNUSED(tipoPagamento);
    const QSqlDatabase& db = m_pagamento.banco();
    // The payment type is worked out from the transaction type before the fee is read, because the
    // fee depends on it together with the card code and the instalments.
    c.TipoPagamentoSistema = TConsultaCartao::getTipoPagamentoCartao(c.tipoTransacao);
    const QString tipo = c.TipoPagamentoSistema;
    if (c.nomeCartaoSistema.isEmpty())
        c.nomeCartaoSistema = c.nomeRede;
    // The registry is searched by name first, and the clerk is asked only when that finds nothing.
    // If no code results, the method stops before setting code, fee or instalments, and the caller
    // must not append the card.
    std::optional<int> codigo = TConsultaCartao::getCodigoCartao(db, c.nomeCartaoSistema);
    if (!codigo && m_escolhe)
        codigo = m_escolhe(c.nomeCartaoSistema);
    if (!codigo)
        return false;
    c.codigo = *codigo;
    // The name used for the search has done its work and gives way to the network name. From here
    // on, getTband and the operator messages see the network name.
    c.nomeCartaoSistema = c.nomeRede;
    c.numeroParcelas = numParcelas;
    c.taxaAdiministracao = TConsultaCartao::getTaxaAdministracao(db, c.codigo, tipo, numParcelas).paraDouble();
    // Where the state of the issuer requires the card group, gaps in the answer are filled, with
    // "999999" for a missing authorisation code. Elsewhere the three fields are emptied even if
    // the client sent them.
    if (TConsultaCartao::isObrigadoGrupoCartao(m_pagamento.uf_emitente)) {
        if (c.CNPJ.isEmpty())
            c.CNPJ = TConsultaCartao::getCnpjCartao(db, c.codigo);
        if (c.tBand.isEmpty())
            c.tBand = TConsultaCartao::getTband(c.nomeCartaoSistema);
        if (c.cAut.isEmpty())
            c.cAut = QStringLiteral("999999");
    } else {
        c.cAut.clear();
        c.tBand.clear();
        c.CNPJ.clear();
    }
    // Old instalments are dropped first, so completing a card again doesn't add to them. For type
    // "12" a single receivable is requested while numeroParcelas keeps the real count: a sale in 3
    // passes 1 here. Other types pass the count itself, which must fit in a qint8.
    c.parcelas.clear();
    c.gerarParcelas(qint8(c.tipoTransacao == QLatin1String("12") ? 1 : numParcelas),
                    zv::db::Relogio::agoraServidor(db).date());
    return true;
}

bool TTefCartao::confirmarPagamento(QString& mensagem, int indice)
{
    auto& cartoes = m_pagamento.cartao.cartoes;
    // With no card there is nothing to confirm; the result is false and `mensagem` stays as it
    // was.
    if (cartoes.isEmpty())
        return false;
    // Any negative index means the last card. Other values must lie inside the list, as they
    // aren't checked.
    TCartao& c = cartoes[indice < 0 ? cartoes.size() - 1 : indice];
    TrocaArquivos* t = novaTroca(false, m_cfg.esperaConfirmacaoMs);
    t->inicia({QStringLiteral("000-000 = CNF"), QStringLiteral("001-000 = ") + c.identificacao,
               QStringLiteral("002-000 = ") + c.documentoFiscalVinculado, QStringLiteral("010-000 = ") + c.nomeRede,
               QStringLiteral("012-000 = ") + c.numeroTransacaoNSU, QStringLiteral("027-000 = ") + c.finalizacao,
               QStringLiteral("999-999 = 0")},
              false);
    if (troca(*t, u8("Enviando a confirmação do cartão ao TEF...")) == Resultado::Reconhecida) {
        TCartao& confirmado = cartoes[indice < 0 ? cartoes.size() - 1 : indice];
        // This mark decides how cancelarCartao undoes the card later: NCN without it, CNC with it.
        // It is therefore set only after the client has acknowledged the CNF.
        confirmado.setConfirmado(true);
        zv::tef::apaga(m_cfg.pastaResposta, {zv::tef::protocoloIntPos().status, zv::tef::protocoloIntPos().resposta});
        return true;
    }
    mensagem = u8("O TEF não recebeu a confirmação do cartão %1 (transação %2). O pagamento só pode ser confirmado depois "
                 "que a confirmação for reenviada ou o cartão for cancelado.")
                   .arg(c.nomeCartaoSistema, c.identificacao);
    return false;
}

bool TTefCartao::naoConfirmar(const QStringList& linhas, QString& mensagemOperador)
{
    TrocaArquivos* t = novaTroca(false, m_cfg.esperaReconhecimentoMs);
    t->inicia(linhas, false);
    // The acknowledgement is the whole result, as an NCN gets no answer. On success the caller's
    // message stays untouched; on failure it is overwritten.
    if (troca(*t, u8("Desfazendo a transação no TEF...")) == Resultado::Reconhecida)
        return true;
    mensagemOperador = u8("Módulo TEF não está ativo!");
    return false;
}

bool TTefCartao::naoConfirmarCartao(const TCartao& c, QString& mensagemOperador)
{
    // The text is prepared before the exchange and survives only if the NCN is acknowledged, since
    // naoConfirmar replaces it otherwise.
    mensagemOperador = u8("CANCELADA A TRANSAÇÃO\rDoc. Nº: ") + c.numeroTransacaoNSU + u8("\rRede: ") + c.nomeRede;
    if (c.valor > zv::Currency())
        mensagemOperador += u8("\rValor R$ ") + c.valor.formata(2, false);
    QStringList l{QStringLiteral("000-000 = NCN")};
    const std::pair<const char*, QString> campos[] = {{"001-000 = ", c.identificacao}, {"010-000 = ", c.nomeRede},
                                                      {"012-000 = ", c.numeroTransacaoNSU}, {"027-000 = ", c.finalizacao},
                                                      {"011-000 = ", c.tipoTransacao}};
    // Fields the answer never supplied are left out instead of being sent empty, because this can
    // run for a card that was only partly filled.
    for (const auto& [prefixo, valor] : campos)
        if (!valor.isEmpty())
            l << QString::fromLatin1(prefixo) + valor;
    l << QStringLiteral("999-999 = 0");
    return naoConfirmar(l, mensagemOperador);
}

// The index is narrowed to qint8, so it must not exceed 127.
void TTefCartao::removeCartao(int indice) { m_pagamento.cartao.cancelarCartao(qint8(indice)); }

bool TTefCartao::cancelarCartao(const QString& identificacao, QString& mensagemOperador, QString& mensagemCliente)
{
    auto& cartoes = m_pagamento.cartao.cartoes;
    int indice = -1;
    // The loop doesn't stop at the first match: if an identification is repeated, the last card
    // with it is chosen.
    for (int i = 0; i < cartoes.size(); ++i)
        if (cartoes[i].identificacao == identificacao)
            indice = i;
    if (indice < 0 || identificacao.isEmpty())
        return false;
    // A copy is taken because the card leaves the list before the final confirmation, which still
    // needs its identification and network.
    TCartao c = cartoes[indice];
    if (!c.isConfirmado()) {
        // The card is removed only once the client has acknowledged the NCN. Otherwise it stays in
        // the payment and the cancellation can be tried again.
        if (!naoConfirmarCartao(c, mensagemOperador))
            return false;
        removeCartao(indice);
        return true;
    }

    mensagemOperador.clear();
    TrocaArquivos* t = novaTroca(false, m_cfg.esperaReconhecimentoMs);
    t->inicia({QStringLiteral("000-000 = CNC"), QStringLiteral("001-000 = ") + c.identificacao,
               QStringLiteral("003-000 = ") + centavos(c.valor), QStringLiteral("010-000 = ") + c.nomeRede,
               QStringLiteral("012-000 = ") + c.numeroTransacaoNSU,
               QStringLiteral("022-000 = ") + c.dataTransacao.toString(QStringLiteral("ddMMyyyy")),
               QStringLiteral("023-000 = ") + c.horaTransacao, QStringLiteral("999-999 = 0")},
              true, c.identificacao);
    const Resultado r = troca(*t, u8("Aguardando o cancelamento no TEF..."));
    // Without an answer the cancellation counts as not done, so the card stays in the payment
    // whatever the cause.
    if (r != Resultado::Respondida) {
        mensagemOperador = r == Resultado::SemReconhecimento ? u8("Módulo TEF não está ativo!")
                                                             : u8("O TEF não respondeu ao cancelamento: o cartão continua no pagamento.");
        return false;
    }
    const QStringList linhas = t->resposta();
    const QStringList arquivosResposta{zv::tef::protocoloIntPos().resposta, zv::tef::protocoloIntPos().status};
    bool aprovado = false;
    int linhasComprovante = 0;
    for (const QString& l : linhas) {
        const int campo = zv::tef::numeroCampo(l);
        if (campo == 0 && l.left(13) == QLatin1String("000-000 = NCN")) {
            zv::tef::apaga(m_cfg.pastaResposta, arquivosResposta);
            return false;
        }
        if (campo == 9) {
            const QString v = zv::tef::valorCampo(l, 3).trimmed();
            aprovado = v == QLatin1String("0") || v == QLatin1String("P1");
        } else if (campo == 27) {
            // The cancellation brings a finalisation code of its own. It is stored apart from the
            // sale's code, and the closing CNF must send this one.
            cartoes[indice].finalizacaoCancelamento = semAspas(zv::tef::valorCampo(l, 30)).trimmed();
        } else if (campo == 28) {
            linhasComprovante = inteiroOu(zv::tef::valorCampo(l, 2), 0);
        } else if (campo == 30) {
            mensagemOperador = zv::tef::valorCampo(l, 40);
        } else if (campo == 31) {
            mensagemCliente = zv::tef::valorCampo(l, 40);
        }
    }
    zv::tef::apaga(m_cfg.pastaResposta, arquivosResposta);
    // Approval alone is not enough: the answer must also announce at least one receipt line. A
    // missing or unreadable 028 counts as 0 here, unlike the 18 assumed for a sale.
    if (!aprovado || linhasComprovante < 1)
        return false;
    // Read before the removal, because afterwards `indice` no longer points to this card.
    const QString finalizacao = cartoes[indice].finalizacaoCancelamento;
    removeCartao(indice);

    // The card has left the payment: a confirmation the client does not take is reported, not hidden.
    mensagemOperador.clear();
    TrocaArquivos* cnf = novaTroca(false, m_cfg.esperaConfirmacaoMs);
    cnf->inicia({QStringLiteral("000-000 = CNF"), QStringLiteral("001-000 = ") + c.identificacao,
                 QStringLiteral("010-000 = ") + c.nomeRede, QStringLiteral("027-000 = ") + finalizacao,
                 QStringLiteral("999-999 = 0")},
                false);
    if (troca(*cnf, u8("Confirmando o cancelamento no TEF...")) == Resultado::Reconhecida)
        zv::tef::apaga(m_cfg.pastaResposta, arquivosResposta);
    else
        mensagemOperador = u8("O cartão foi cancelado, mas o TEF não recebeu a confirmação do cancelamento "
                             "(transação %1). Confira no terminal.")
                               .arg(c.identificacao);
    return true;
}

QStringList TTefCartao::linhasRespostaBanese(const QString& resposta) const
{
    auto linha = [](const char* prefixo, const QString& valor) {
        // Values are padded to 48 characters but not cut. With the ten-character prefix the
        // opening quote sits at position 10 and the text starts at 11, where the receipt dialog
        // reads it.
        return QString::fromLatin1(prefixo) + QLatin1Char('"') + valor.leftJustified(48, QLatin1Char(' ')) + QLatin1Char('"');
    };
    // Four digits at position 20 give the length of the text that starts at 24, made of rows of 40
    // characters. "0400" means 10 rows; a remainder shorter than a row is dropped, and an
    // unreadable length gives no rows.
    const int tamanho = inteiroOu(resposta.mid(20, 4), 0);
    const QString texto = resposta.mid(24);
    const int n = tamanho / 40;
    QStringList l{linha("010-000 = ", QStringLiteral("BANESECARD")), linha("028-000 = ", QString::number(n))};
    for (int k = 0; k < n; ++k) {
        const QString r = texto.mid(k * 40, 40);
        // Blank rows are left out of the receipt, though the 028 line still counts them.
        if (r.trimmed().isEmpty())
            continue;
        if (r.contains(QStringLiteral("NSU:")))
            l << linha("012-000 = ", r.mid(5, 12));
        if (r.contains(QStringLiteral("Quantidade de Parcelas:")))
            l << linha("018-000 = ", r.mid(38, 2));
        if (r.contains(QStringLiteral("VENDA CREDITO PARCELADA")))
            l << linha("011-000 = ", QStringLiteral("12"));
        else if (r.contains(QStringLiteral("VENDA CREDITO A VISTA")))
            l << linha("011-000 = ", QStringLiteral("10"));
        else if (r.contains(QStringLiteral("VENDA DEBITO")))
            l << linha("011-000 = ", QStringLiteral("20"));
        // The eleventh row from the end keeps its first 34 characters and gets the note number
        // after a blank. With 20 rows that is k = 9; with fewer than 11 no row matches.
        l << linha("029-000 = ", k == n - 11 ? r.left(34) + QLatin1Char(' ') + m_pagamento.numeroDaNota : r);
    }
    l << QStringLiteral("029-000 = ") << QStringLiteral("029-000 = ");
    // The whole block is written twice, so the kept file holds two copies of the receipt. The
    // empty last item makes the joined text end with a line break.
    return l + l + QStringList{QString()};
}

TTefCartao::Autorizacao TTefCartao::autorizarVendaBanese(const QString& valorTexto, int numParcelas,
                                                        const QString& tipoPagamento, zv::Currency valorCartao)
{
    Autorizacao a;
    // This client gets a fixed identification, so the counter behind proximoNumeroTEF isn't used.
    a.identificacao = QStringLiteral("1111");
    if (m_pagamento.cartao.cartoes.isEmpty())
        limparPastas(true);
    TrocaArquivos* t = novaTroca(true, m_cfg.esperaReconhecimentoMs);
    t->inicia({QStringLiteral("SP0001TTTTC") + linhaVendaBanese(valorTexto)}, true);
    const Resultado r = troca(*t, u8("Aguarde, a resposta do TEF Banese..."));
    if (r == Resultado::SemReconhecimento) {
        a.desfecho = Desfecho::SemModulo;
        a.mensagemOperador = u8("Módulo TEF não está ativo!");
        return a;
    }
    if (r != Resultado::Respondida) {
        a.desfecho = r == Resultado::Cancelada ? Desfecho::Cancelado : Desfecho::SemResposta;
        a.mensagemOperador = r == Resultado::Cancelada ? u8("A espera pela resposta do TEF Banese foi cancelada.")
                                                       : u8("O TEF Banese não respondeu em %1 segundos.").arg(m_cfg.esperaRespostaMs / 1000);
        if (r == Resultado::Falha)
            a.mensagemOperador = t->erro();
        return a;
    }
    const zv::tef::Protocolo b = zv::tef::protocoloBanese();
    const QString resposta = t->resposta().value(0);
    // An empty answer also lands here: value(0) then gives an empty string, which differs from
    // "00". In a refusal the text from position 24 is the message for the operator.
    if (resposta.mid(18, 2) != QLatin1String("00")) {
        zv::tef::apaga(m_cfg.pastaRespostaBanese, {b.resposta, b.status});
        a.desfecho = Desfecho::Recusado;
        a.mensagemOperador = resposta.mid(24);
        return a;
    }
    // The answer is kept as card-terminal lines (the receipt), beside the card-terminal answers and
    // as resposta.txt one folder above the client's answer folder.
    const QStringList guardadas = linhasRespostaBanese(resposta);
    QDir().mkpath(m_cfg.pastaResposta);
    const QString temporario = QDir(m_cfg.pastaResposta).filePath(QStringLiteral("Banese.tmp"));
    {
        // The inner block closes the file, and so flushes it, before guardaResposta works on it. A
        // file that can't be opened ends the method with an exception instead of an Autorizacao,
        // so callers must be ready for both.
        QFile f(temporario);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw zv::Erro(u8("Não foi possível guardar o comprovante do cartão em %1").arg(m_cfg.pastaResposta));
        f.write(zv::win1252::codifica(guardadas.join(QStringLiteral("\r\n"))));
    }
    TCartao c;
    c.nomeArquivoRetorno = zv::tef::guardaResposta(temporario, m_cfg.pastaResposta, int(m_pagamento.cartao.cartoes.size()));
    const QString copia = QDir::cleanPath(m_cfg.pastaRespostaBanese + QStringLiteral("/../resposta.txt"));
    // QFile::copy doesn't overwrite an existing file, so the copy of the previous sale has to go
    // first.
    QFile::remove(copia);
    QFile::copy(c.nomeArquivoRetorno, copia);

    c.dataTransacao = zv::db::Relogio::agoraServidor(m_pagamento.banco()).date();
    c.identificacao = a.identificacao;
    c.tpIntegra = 1;
    // The amount comes from the caller and not from the answer, so valorCartao must match the
    // valorTexto that was sent.
    c.valor = valorCartao;
    c.nomeRede = QStringLiteral("BANESECARD");
    c.tipoTransacao = QStringLiteral("12");
    c.numeroTransacaoNSU = QStringLiteral("12");
    c.horaTransacao = zv::db::Relogio::agoraEstacao().toString(QStringLiteral("hh:mm:ss"));
    // The details are read back from the kept lines, so the card agrees with its receipt. Type and
    // NSU keep the values set above when no such line exists.
    for (const QString& l : zv::tef::leLinhas(c.nomeArquivoRetorno)) {
        const int campo = zv::tef::numeroCampo(l);
        if (campo == 11)
            c.tipoTransacao = valorSemAspas(l, 3);
        else if (campo == 12)
            c.numeroTransacaoNSU = valorSemAspas(l, 12);
        else if (campo == 18)
            numParcelas = inteiroOu(valorSemAspas(l, 3), 1);
    }
    if (numParcelas == 0)
        numParcelas = 1;
    c.nomeCartaoSistema = c.nomeRede;
    const bool identificado = completaCartao(c, numParcelas, tipoPagamento);
    // Confirmed to the client only when the card joins the payment.
    if (identificado)
        zv::tef::escreveRequisicao(m_cfg.pastaRequisicaoBanese, b, {QStringLiteral("CF0001TTTT00")}, false);
    zv::tef::apaga(m_cfg.pastaRespostaBanese, {b.resposta, b.status});
    if (!identificado) {
        a.desfecho = Desfecho::Recusado;
        a.mensagemOperador = u8("O cartão não foi identificado no cadastro: a transação não foi confirmada.");
        return a;
    }
    // The bank's client takes its confirmation with the CF request above: the card is confirmed.
    c.setConfirmado(true);
    m_pagamento.cartao.valor += c.valor;
    m_pagamento.cartao.cartoes.append(c);
    a.desfecho = Desfecho::Aprovado;
    return a;
}

} // namespace zv::vendas
