#include "domain/caixa/DAOSuprimentoSangria.h"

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
    return QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0'));
}

void TDAOSuprimentoSangria::insere(const QSqlDatabase& db, const QString& dsLancamento, const Movimento& m)
{
    // Also for callers that skip the cash office's save: a supply or withdrawal moves a positive amount.
    zv::exigeDinheiro(m.vlValor, QStringLiteral("Valor"), zv::Sinal::Positivo);
    const bool cheque = m.tipo == Tipo::SangriaCheque;
    const QString especie = cheque ? QStringLiteral("Cheque") : QStringLiteral("Dinheiro");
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
    l.dsObs = especie + QStringLiteral(": ") + m.motivo;
    TDAOLancto::insere(db, l, colunas);
    zv::db::executa(db,
                    QStringLiteral("INSERT INTO Caixa (dsLancamento, cdPessoa, dtEfetiva, dsStatus, cdPessoa_1, dtData, vlValor, "
                                   "dsDeb_Cred, dsExtenso, dsCaixa, cdTurno) VALUES (:LANC, :PESSOA, :EFETIVA, 'N', :OPER, :DATA, "
                                   ":VALOR, :DC, :EXTENSO, :CATEGORIA, :TURNO)"),
                    {{"LANC", dsLancamento},
                     {"PESSOA", m.cdUsuario},
                     {"EFETIVA", m.dtEfetiva},
                     {"OPER", m.cdOperador},
                     {"DATA", m.dtData},
                     {"VALOR", m.vlValor.paraVariant()},
                     {"DC", m.tipo == Tipo::Suprimento ? QStringLiteral("C") : QStringLiteral("D")},
                     {"EXTENSO", especie},
                     {"CATEGORIA", m.tipo == Tipo::Suprimento ? QStringLiteral("Suprimento") : QStringLiteral("Sangria")},
                     {"TURNO", m.cdTurno}});
}
