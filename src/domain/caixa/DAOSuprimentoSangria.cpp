/*
 * Records a supply or withdrawal as two rows under one launch number, first in Lancto and then in
 * Caixa. The caller gets the number from `proximoLancamento` and passes it to `insere` within the
 * same transaction, since the lock behind the number lasts only that long.
 */
#include "domain/caixa/DAOSuprimentoSangria.h"

#include "domain/documentos/DAOCaixa.h"
#include "domain/documentos/DAOLancto.h"
#include "platform/core/ConfereDocumento.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

QString TDAOSuprimentoSangria::proximoLancamento(const QSqlDatabase& db)
{
    zv::db::travaAteOFim(db, QStringLiteral("Caixa.dsLancamento"));
    const QVariant maior = zv::db::escalar(db, QStringLiteral("SELECT MAX(cdCaixa) FROM Caixa"));
    // The number is the largest key plus two; an empty table reads as 0 and gives 1.
    const qint64 numero = maior.isNull() ? 1 : maior.toLongLong() + 2;
    // A largest key of 41 gives 43 and so "000043". Six is a minimum width: 1000000 keeps its
    // seven digits.
    return QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0'));
}

void TDAOSuprimentoSangria::insere(const QSqlDatabase& db, const QString& dsLancamento, const Movimento& m)
{
    // Also for callers that skip the cash office's save: a supply or withdrawal moves a positive amount.
    zv::exigeDinheiro(m.vlValor, QStringLiteral("Valor"), zv::Sinal::Positivo);
    const bool cheque = m.tipo == Tipo::SangriaCheque;
    const QString especie = cheque ? QStringLiteral("Cheque") : QStringLiteral("Dinheiro");
    // Names the launch columns filled below besides the key; keep the two in step.
    static const QStringList colunas = {QStringLiteral("dtEmissao"), QStringLiteral("nrParcelas"), QStringLiteral("vlValor"),
                                        QStringLiteral("dsUf"),      QStringLiteral("cdTipo"),     QStringLiteral("vlDesconto"),
                                        QStringLiteral("vlAcrescimo"), QStringLiteral("dsObs")};
    TLinhaLancto l = TDAOLancto::comChave({dsLancamento, m.cdUsuario, QStringLiteral("N")});
    l.dtEmissao = m.dtData;
    l.nrParcelas = 1;
    l.vlValor = m.vlValor;
    l.dsUf = QStringLiteral("SE");
    l.cdTipo = 13;
    l.vlDesconto = l.vlAcrescimo = zv::Currency();
    // A cheque withdrawal with the reason "troco" reads "Cheque: troco"; an empty reason leaves
    // "Cheque: ".
    l.dsObs = especie + QStringLiteral(": ") + m.motivo;
    TDAOLancto::insere(db, l, colunas);
    TLinhaCaixa c;
    c.dsLancamento = dsLancamento;
    // The two person columns differ: cdPessoa is the user who records the entry, cdPessoa_1 the
    // operator whose till it moves.
    c.cdPessoa = m.cdUsuario;
    c.dtEfetiva = m.dtEfetiva;
    c.dsStatus = QStringLiteral("N");
    c.cdPessoa_1 = m.cdOperador;
    c.dtData = m.dtData;
    c.vlValor = m.vlValor;
    // The amount is positive for both directions, so this letter alone carries the sign: a
    // withdrawal of 50 is stored as 50 with "D".
    c.dsDeb_Cred = m.tipo == Tipo::Suprimento ? QStringLiteral("C") : QStringLiteral("D");
    c.dsExtenso = especie;
    c.dsCaixa = m.tipo == Tipo::Suprimento ? QStringLiteral("Suprimento") : QStringLiteral("Sangria");
    c.cdTurno = m.cdTurno;
    TDAOCaixa::insere(db, c, {TDAOCaixa::ColunasComuns()});
}
