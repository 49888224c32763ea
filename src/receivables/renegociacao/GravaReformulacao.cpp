/*
 * Commits a renegotiation as one unit: it trades the selected old instalments for a new launch
 * with its own schedule and records the trade under a new letter number. That number, as six-digit
 * text, is also the launch number of the new document and part of the note left on closed
 * instalments. Failures leave as exceptions before the confirmation at the end, and the database
 * ones are turned into ErroReformulacao, the type the screen catches.
 */
#include "receivables/renegociacao/GravaReformulacao.h"

#include "domain/documentos/DAOLancto.h"
#include "domain/documentos/DAORenegociacao.h"
#include "frame/data/LogEventos.h"
#include "frame/session/EstadoLogin.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "receivables/renegociacao/DAOParcReformuladas.h"

#include <QSet>
#include <map>
#include <utility>

namespace zv::receber {

namespace {

QString semBrancos(const QString& t) { return QString(t).remove(QLatin1Char(' ')); }

// A selected instalment that another workstation settled, changed or removed since it was listed.
[[noreturn]] void parcelaMudou(const LinhaSelecao& l)
{
    throw ErroReformulacao{QString::fromUtf8("A parcela %1 do lançamento %2 foi alterada desde que foi listada. Nada foi gravado: "
                                             "liste as parcelas novamente.")
                               .arg(l.documento, l.pedido)};
}

} // namespace

// 123 becomes "000123" and 1234567 stays "1234567". The screen uses this text to find the new
// instalments again, so it has to match what was stored as the launch.
QString textoCarta(qint64 nrCarta) { return QStringLiteral("%1").arg(nrCarta, 6, 10, QLatin1Char('0')); }

// The letter is part of the new launch's key: the screen asks for it again after the commit to
// read the new instalments for printing.
QString statusReformulacao(ModoReformulacao modo)
{
    return modo == ModoReformulacao::Receber ? QStringLiteral("B") : QStringLiteral("A");
}

int tipoReformulacao(ModoReformulacao modo) { return modo == ModoReformulacao::Receber ? 22 : 25; }

qint64 gravaReformulacao(const QSqlDatabase& db, const PedidoReformulacao& p)
{
    try {
        zv::db::Transacao t(db);
        // The old launches first, each under its lock and in key order, as every document
        // operation takes them (an order reformulation claims its order before its instalments):
        // the instalments' rows and the letter's counter come after.
        std::map<std::pair<QString, QString>, TChaveDocumento> documentos;
        // The map keeps one entry per launch and kind and walks them sorted. Two instalments of
        // launch A and one of launch B lead to two claims, A and then B, whatever the order in
        // which they were selected.
        for (const LinhaSelecao& l : p.selecao)
            documentos.emplace(std::pair{l.pedido, l.flag}, TChaveDocumento{l.pedido, p.cdPessoa, l.flag});
        for (const auto& [ordem, chave] : documentos)
            if (!TDAOLancto::reclamaCopia(db, chave, std::nullopt))
                throw ErroReformulacao{QString::fromUtf8("O lançamento %1 foi cancelado ou excluído desde que suas parcelas foram "
                                                         "listadas. Nada foi gravado: liste as parcelas novamente.")
                                           .arg(chave.dsLancamento)};
        const qint64 nrCarta = zv::db::proximaChave(db, QStringLiteral("Parc_Reformuladas"), QStringLiteral("nrCarta"));
        const QString carta = textoCarta(nrCarta);

        for (const LinhaSelecao& l : p.selecao) {
            ParcReformulada r;
            r.nrCarta = int(nrCarta);
            // The record keeps launch and document without blanks, while the keys built further
            // down use them as listed, because they have to match the stored instalment.
            r.dsLancamento = semBrancos(l.pedido);
            r.cdPessoa = p.cdPessoa;
            r.dsDocumento = semBrancos(l.documento);
            r.vlValor = l.saldo;
            r.dtVencimento = l.vencimento;
            r.dtEmissao = l.emissao;
            r.dtCarta = p.dataCarta;
            // With the blanks gone, two documents that differed only by them, such as "10 1" and
            // "101" of one launch, become equal and collide on the table's key.
            try {
                TDAOParcReformuladas::insere(db, r);
            } catch (const zv::db::ErroBanco&) {
                throw ErroReformulacao{QString::fromUtf8("Existem duas parcelas com o mesmo número de documento! ") +
                                       QLatin1Char('\n') + QStringLiteral("Altere a parcela do cliente antes de reformular!")};
            }
        }

        // The old instalments: only the selected ones, each found by launch, person, kind and document.
        QList<TChaveDocumento> lancamentos;
        QSet<QString> vistos;
        for (const LinhaSelecao& l : p.selecao) {
            const TChaveDocumento chave{l.pedido, p.cdPessoa, l.flag};
            // A balance different from the value means something was already paid or discounted:
            // value 100,00 with balance 40,00 is closed and keeps its history, while value 100,00
            // with balance 100,00 is deleted. Both calls carry the listed balance, and a result
            // other than one row aborts the whole renegotiation.
            if (l.valor != l.saldo) {
                if (TDAORenegociacao::fechaParcela(db, chave, l.documento, l.saldoExato, p.dataCarta,
                                                   QStringLiteral("Carta  ") + carta) != 1)
                    parcelaMudou(l);
            } else if (TDAORenegociacao::apagaParcelaSemPagamento(db, chave, l.documento, l.saldoExato) != 1) {
                parcelaMudou(l);
            }
            // The separator keeps launch and kind apart in the joined text, so two different pairs
            // cannot form the same key.
            const QString k = l.pedido + QLatin1Char('\x1f') + l.flag;
            if (!vistos.contains(k)) {
                vistos.insert(k);
                lancamentos.append(chave);
            }
        }
        // Runs after the last closing or deletion, once per launch, so each count is taken from
        // the final set of instalments.
        for (const TChaveDocumento& chave : lancamentos)
            TDAORenegociacao::recontaParcelas(db, chave);

        const TChaveDocumento nova{carta, p.cdPessoa, statusReformulacao(p.modo)};
        TCabecalhoConta c;
        c.chave = nova;
        c.dtEmissao = p.emissao;
        c.nrParcelas = int(p.novas.size());
        c.vlValor = p.total;
        c.cdTipo = tipoReformulacao(p.modo);
        c.dsUf = p.dsUf;
        // The seller comes from the first selected row. Text that is not a whole number, including
        // an empty one, leaves cdComissao null instead of zero.
        const QString vendedor = p.selecao.isEmpty() ? QString() : p.selecao.first().vendedor.trimmed();
        bool ok = false;
        const int cdVendedor = vendedor.toInt(&ok);
        c.cdComissao = ok ? QVariant(cdVendedor) : QVariant();
        c.cdCobranca = p.cdCobranca;
        c.dsUsuario = EstadoLogin().nmUsuario;
        c.dtAlteracao = p.dataCarta;
        // The header goes in before the observation and the instalments, which are stored under
        // its key.
        TDAOContas::insereLancto(db, c);
        TDAORenegociacao::gravaObservacao(db, nova, p.observacoes);
        for (const LinhaNova& l : p.novas) {
            TParcelaConta parc;
            parc.nrParcela = l.ordinal;
            parc.dsDocumento = semBrancos(l.documento).left(10);
            parc.vlValor = l.valor;
            parc.dtVencimento = l.vencimento;
            parc.dsObservacao = l.observacao;
            TDAOContas::insereParcela(db, nova, parc);
        }

        // The log row goes through the same connection, so it is kept or dropped together with the
        // renegotiation.
        LogEventos::nomeiaDocumento(db, QStringLiteral("a carta de reformulação ") + carta,
                                    LogEventos::registra(QString::fromUtf8("Reformulação Financeiro Carta n°"), carta, {}, {},
                                                         EstadoLogin().codigoUsuario(), QStringLiteral("11"), {}, db));
        t.confirma();
        return nrCarta;
    } catch (const ErroReformulacao&) {
        throw;
    } catch (const zv::db::ErroBanco& e) {
        // The database message becomes the reason shown to the user; the handler below covers
        // other standard exceptions and leaves the reason empty, so the screen omits its "Motivo"
        // line.
        throw ErroReformulacao{e.mensagem()};
    } catch (const std::exception&) {
        throw ErroReformulacao{};
    }
}

} // namespace zv::receber
