#include "domain/boleto/NEGBanco.h"

#include "domain/caixa/DAOBanco.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

TBanco TNEGBanco::getBanco(const QSqlDatabase& db, const QString& numeroBanco, const QString& contaCorrente)
{
    return TDAOBanco::getBanco(db, numeroBanco, contaCorrente);
}

QList<TBanco> TNEGBanco::getBancos(const QSqlDatabase& db) { return TDAOBanco::getBancos(db); }

QString TNEGBanco::getNomeBanco(const QSqlDatabase& db, int codigo) { return TDAOBanco::getNomeBanco(db, codigo); }

QString TNEGBanco::GetNossoNumero(const QSqlDatabase& db, const QString& numeroBanco, const QString& contaCorrente)
{
    return TDAOBanco::GetNossoNumero(db, numeroBanco, contaCorrente);
}

bool TNEGBanco::SemNossoNumero(const QSqlDatabase& db, const QString& numeroBanco, const QString& contaCorrente)
{
    return TDAOBanco::SemNossoNumero(db, numeroBanco, contaCorrente);
}

qint64 TNEGBanco::AtualizaNossoNumero(const QSqlDatabase& db, const QString& numeroBanco, const QString& contaCorrente)
{
    return TDAOBanco::AtualizaNossoNumero(db, numeroBanco, contaCorrente);
}

int TNEGBanco::GetSequencialRemessa(const QSqlDatabase& db, const QString& numeroBanco, const QString& contaCorrente)
{
    return TDAOBanco::GetSequencialRemessa(db, numeroBanco, contaCorrente);
}

int TNEGBanco::AtualizaSequencialRemessa(const QSqlDatabase& db, const QString& numeroBanco, const QString& contaCorrente)
{
    return TDAOBanco::AtualizaSequencialRemessa(db, numeroBanco, contaCorrente);
}

qint64 TNEGBanco::ProximoNossoNumero(const QSqlDatabase& db, const QString& numeroBanco, const QString& contaCorrente)
{
    // Outside a transaction the number would be free again before the slip is stored.
    if (!zv::db::Transacao::aberta(db))
        throw zv::Erro(QStringLiteral("O nosso número só pode ser tomado dentro da gravação do boleto."));
    return TDAOBanco::AtualizaNossoNumero(db, numeroBanco, contaCorrente);
}

TBanco TNEGBanco::getBancoDaConta(const QSqlDatabase& db, const QString& numeroBanco, const QString& conta)
{
    const QString procurada = conta.trimmed();
    bool ok = false;
    const int codigo = numeroBanco.trimmed().toInt(&ok);
    if (!ok || procurada.isEmpty())
        return {};
    // A slip row keeps the account as the bank's rule splits it: that is matched first.
    zv::db::Consulta q(db, QStringLiteral("SELECT ContaCorrente FROM Banco WHERE cdBanco = :BANCO "
                                          "AND ContaCorrente IS NOT NULL ORDER BY ContaCorrente NULLS FIRST"));
    q.executa({{"BANCO", codigo}});
    QStringList contas;
    while (q.proxima())
        contas << q.valor(0).toString();
    for (const QString& c : contas) {
        TBanco b = TDAOBanco::getBanco(db, numeroBanco, c);
        if (b.conta().trimmed() == procurada)
            return b;
    }
    return TDAOBanco::getBanco(db, numeroBanco, procurada);
}
