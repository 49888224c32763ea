/*
 * Turns marked instalments, a single coupon or a loose value into a stored slip. emite and
 * emiteCupom only work out the lines, the value and the due date; both end in grava, which does
 * the checks and the writing. grava validates first, then opens one transaction in which it locks,
 * takes a number, computes the keys, renumbers the instalments and stores the rows. That order
 * matters: the locks come before the number, and the renumbering comes before the rows that carry
 * the document. After a commit, aplicaRenumeracao brings lists already in memory up to date.
 */
#include "slips/proprio/EmissaoProprio.h"

#include "domain/boleto/DAOBoleto.h"
#include "domain/boleto/DAOParcelaBoleto.h"
#include "domain/boleto/NEGBanco.h"
#include "domain/documentos/ParcelaListada.h"
#include "frame/data/LogEventos.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "slips/chaves/ChavesBoleto.h"

#include <QSet>

namespace zv::boletos {

namespace {

// How many numbers already carried by other customers an issue skips before it gives up.
constexpr int TentativasNumero = 1000;

// Whether another instalment of the launch (person and kind) already carries the document.
bool documentoEmOutraParcela(const QSqlDatabase& db, const ParcelaBoleto& p, const QString& documento)
{
    // The query selects the constant 1, so a null result means that no row matched. A row without
    // an instalment number counts as another instalment, since a plain <> would silently skip it.
    return !zv::db::escalar(db,
                            QStringLiteral("SELECT 1 FROM Parcela WHERE dsLancamento = :lanc AND cdPessoa = :pessoa AND "
                                           "dsStatus = :status AND dsDocumento = :doc AND "
                                           "(nrParcelas IS NULL OR nrParcelas <> :nr) LIMIT 1"),
                            {{"lanc", p.lancamento},
                             {"pessoa", p.cdPessoa},
                             {"status", p.dsStatus},
                             {"doc", documento},
                             {"nr", p.nrParcela}})
                .isNull();
}

bool mesmaParcela(const ParcelaBoleto& a, const ParcelaBoleto& b)
{
    // The document is left out on purpose: it is what a renumbering changes, so these four fields
    // still pair an instalment with its older copy.
    return a.lancamento == b.lancamento && a.cdPessoa == b.cdPessoa && a.dsStatus == b.dsStatus
        && a.nrParcela == b.nrParcela;
}

} // namespace

QString mensagemRenumeracao()
{
    return QStringLiteral("Não foi possível atualizar os documento");
}

EmissaoBoleto::EmissaoBoleto(const QSqlDatabase& db, const CalculoChaves& calculo, int cdUsuario)
    : m_db(db), m_calculo(calculo), m_cdUsuario(cdUsuario)
{
}

void EmissaoBoleto::verificaRenumeracao(const QSqlDatabase& db, const QList<ParcelaBoleto>& parcelas,
                                        const QString& numDocumento)
{
    // Trimmed here as well as in grava, because this is a public static method that may be called
    // directly. A blank document means no renumbering and passes.
    const QString doc = numDocumento.trimmed();
    if (doc.isEmpty())
        return;
    QSet<QString> lancamentos;
    for (const ParcelaBoleto& p : parcelas) {
        // The separator keeps the parts of the key apart. Without it, launch "1" of person 23 and
        // launch "12" of person 3 would both begin with "123".
        const QString lancto = p.lancamento + QChar(0x1f) + QString::number(p.cdPessoa) + QChar(0x1f) + p.dsStatus;
        // A second instalment of the same launch in the list is refused without asking the
        // database, since both would receive the one document. Instalments of different launches
        // may share it.
        if (lancamentos.contains(lancto))
            throw zv::Erro(mensagemRenumeracao(),
                           QStringLiteral("Duas parcelas do lançamento %1 ficariam com o documento %2.").arg(p.lancamento, doc));
        lancamentos.insert(lancto);
        // An instalment that already carries the document is not looked up, because its own
        // document does not change.
        if (p.documento != doc && documentoEmOutraParcela(db, p, doc))
            throw zv::Erro(mensagemRenumeracao(),
                           QStringLiteral("O lançamento %1 já tem uma parcela com o documento %2.").arg(p.lancamento, doc));
    }
}

void EmissaoBoleto::aplicaRenumeracao(QList<ParcelaBoleto>& lista, const QList<ParcelaBoleto>& renumeradas,
                                      const QString& numDocumento)
{
    const QString doc = numDocumento.trimmed();
    if (doc.isEmpty())
        return;
    // Entries of the list that were not renumbered stay as they are, so a list with more
    // instalments than the renumbered ones can be passed whole.
    for (ParcelaBoleto& p : lista)
        for (const ParcelaBoleto& r : renumeradas)
            if (mesmaParcela(p, r)) {
                // Both copies must change. grava hands listada to exigeComoListadas, and an old
                // document left there would make the next coupon look changed by another station.
                p.documento = doc;
                p.listada.dsDocumento = doc;
            }
}

BoletoEmitido EmissaoBoleto::emite(const PedidoBoleto& pedido) const
{
    // One line per instalment, while the slip charges their sum: balances of 100,00 and 50,00 give
    // one slip of 150,00 with two lines. A loose slip keeps the list empty and takes the typed
    // value.
    QList<Linha> linhas;
    zv::Currency valor;
    if (pedido.avulso) {
        valor = pedido.valorAvulso;
    } else {
        for (const ParcelaBoleto& p : pedido.parcelas) {
            linhas.append({p, p.saldo});
            valor += p.saldo;
        }
        if (linhas.isEmpty())
            throw zv::Erro(QStringLiteral("Escolha o(s) Documento(s) para gerar o Boleto!!!"));
    }
    // The marked instalments are also the ones to renumber. A loose slip passes an empty list, so
    // a typed document changes no instalment.
    return grava(pedido.conta, pedido.cdPessoa, linhas, pedido.avulso, valor, pedido.vencimento,
                 pedido.dtProcessamento, pedido.avulso ? QList<ParcelaBoleto>{} : pedido.parcelas, pedido.numDocumento);
}

BoletoEmitido EmissaoBoleto::emiteCupom(const ContaBoleto& conta, const ParcelaBoleto& parcela, const QDate& dtProcessamento,
                                        const QList<ParcelaBoleto>& renumerar, const QString& numDocumento) const
{
    // What is still owed, as the single slip charges: a partly received or discounted instalment
    // is not charged again for what was paid.
    return grava(conta, parcela.cdPessoa, {{parcela, parcela.saldo}}, false, parcela.saldo, parcela.vencimento,
                 dtProcessamento, renumerar, numDocumento);
}

BoletoEmitido EmissaoBoleto::grava(const ContaBoleto& conta, int cdPessoa, const QList<Linha>& linhasPedidas, bool avulso,
                                   zv::Currency valor, const QDate& vencimento, const QDate& dtProcessamento,
                                   const QList<ParcelaBoleto>& renumerar, const QString& numDocumento) const
{
    // These checks stand outside the try block, so their messages reach the user without the "Não
    // foi possível salvar os dados" prefix, and a refusal here uses up no slip number.
    if (valor <= zv::Currency())
        throw zv::Erro(QStringLiteral("Valor do boleto inválido!"));
    if (!vencimento.isValid() || !dtProcessamento.isValid())
        throw zv::Erro(QStringLiteral("Data Inválida"));
    const QString doc = numDocumento.trimmed();
    verificaRenumeracao(m_db, renumerar, doc);
    VerificaCodigoBeneficiarioCaixa(conta.numeroBanco(), conta.tpBoleto, conta.ContaCorrente, conta.cdCodigoBanco);

    BoletoEmitido emitido;
    emitido.conta = conta;
    emitido.valor = valor;
    emitido.vencimento = vencimento;
    try {
        // Left without confirma, as when an exception passes through, the transaction is undone,
        // including the advance of the counter.
        zv::db::Transacao t(m_db);
        // The payer, kept under a lock: another station may have deleted him since the list.
        TDAOBoleto::exigeSacado(m_db, cdPessoa, {});
        // The instalments as their list read them, under their locks, before the number is taken:
        // one another station paid, changed or gave a slip since refuses the slip.
        QList<TParcelaListada> listadas;
        for (const Linha& l : linhasPedidas)
            listadas << l.parcela.listada;
        // For a coupon this list can hold instalments other than the one charged, and they are
        // about to be written too.
        for (const ParcelaBoleto& p : renumerar)
            listadas << p.listada;
        zv::dominio::exigeComoListadas(m_db, listadas);
        // The number: one atomic advance of the account's counter per try, inside this transaction.
        qint64 contador = 0;
        QString numero;
        // The limit is tested before the counter moves, so at most 1000 numbers are drawn. The
        // 1001st pass throws, and the rollback returns the counter to where it was.
        for (int tentativa = 0;; ++tentativa) {
            if (tentativa >= TentativasNumero)
                throw zv::Erro(QStringLiteral("Não foi possível obter um nosso número livre para a conta."));
            contador = TNEGBanco::ProximoNossoNumero(m_db, conta.numeroBanco(), conta.ContaCorrente);
            numero = m_calculo.nossoNumero(conta, contador);
            if (!TDAOBoleto::numeroDeOutroCliente(m_db, numero, cdPessoa))
                break;
        }
        // The digit and the keys are computed from this copy of the account, so the counter must
        // be set in it first.
        emitido.conta.NossoNumero = contador;
        emitido.nossoNumero = numero;
        emitido.digito = m_calculo.digitoNossoNumero(emitido.conta, numero);
        emitido.chaves = m_calculo.chaves(emitido.conta, numero, emitido.digito, vencimento, valor);

        // A working copy, since the requested lines are const. The new document is put in it so
        // that the Boleto rows and the printed list show what the instalments now carry.
        QList<Linha> linhas = linhasPedidas;
        if (!doc.isEmpty()) {
            for (const ParcelaBoleto& p : renumerar) {
                // Zero rows changed means the instalment was not found under its key, and the
                // whole slip is given up.
                if (TDAOParcelaBoleto::TrocaDocumento(m_db, p.lancamento, p.cdPessoa, p.dsStatus, p.nrParcela, doc) == 0)
                    throw zv::Erro(mensagemRenumeracao());
                for (Linha& l : linhas)
                    if (mesmaParcela(l.parcela, p))
                        l.parcela.documento = doc;
            }
        }

        // A loose slip has no launch or document, so the avulso() marker fills both places of its
        // single row.
        if (avulso) {
            emitido.linhas.append(TDAOBoleto::insereLinha(
                m_db, {numero, cdPessoa, valor, vencimento, dtProcessamento, TDAOBoleto::avulso(), TDAOBoleto::avulso()}));
        } else {
            for (const Linha& l : linhas) {
                // Runs after the renumbering because the instalment is passed with its new
                // document, which is part of its key. Each instalment gets the same slip number.
                if (TDAOParcelaBoleto::AtualizaNossoNumero(m_db, parcelaDominio(l.parcela), numero) == 0)
                    throw zv::Erro(QStringLiteral("Não foi possível incluir os dados na Parcela"));
                emitido.linhas.append(TDAOBoleto::insereLinha(
                    m_db, {numero, cdPessoa, l.valor, vencimento, dtProcessamento, l.parcela.lancamento, l.parcela.documento}));
                emitido.documentos.append(l.parcela.documento);
            }
        }
        // Given the same connection before confirma, so the event is kept or undone together with
        // the slip.
        LogEventos::registra(QStringLiteral("Impressão de boleto bancario A4"), {}, {}, {}, m_cdUsuario, QStringLiteral("14"),
                             {}, m_db);
        t.confirma();
    } catch (const zv::Erro& e) {
        // Adds the common prefix and keeps the original detail. Exceptions of other types pass
        // through unchanged, still with a rollback.
        throw zv::Erro(QStringLiteral("Não foi possível salvar os dados. Motivo: ") + e.mensagem(), e.detalhe());
    }
    return emitido;
}

} // namespace zv::boletos
