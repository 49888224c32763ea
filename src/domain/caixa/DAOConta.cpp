#include "domain/caixa/DAOConta.h"

#include "platform/db/Consulta.h"

namespace {

QVariant textoNuloTipado(const QString& s) { return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); }

} // namespace

QList<TDAOConta::ContaBanco> TDAOConta::contasDoBanco(const QSqlDatabase& db, int cdBanco)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT nrConta, nrAgencia FROM Conta WHERE cdBanco = :banco ORDER BY nrConta"));
    q.executa({{"banco", cdBanco}});
    QList<ContaBanco> contas;
    while (q.proxima())
        contas.append({q.valor(0).toString().trimmed(), q.valor(1).isNull() ? QString() : q.valor(1).toString()});
    return contas;
}

std::optional<int> TDAOConta::contaDoNumero(const QSqlDatabase& db, const QString& nrConta)
{
    const QVariant v = zv::db::escalar(db, QStringLiteral("SELECT cdConta FROM Conta WHERE nrConta = :conta"),
                                       {{"conta", nrConta.trimmed()}});
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

std::optional<TDAOConta::DadosConta> TDAOConta::conta(const QSqlDatabase& db, int cdConta)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT cdConta, cdBanco, nrConta, nrAgencia, dsTipo, ativo, nmConta, dsContaCredito, "
                                          "nmLogradouro, nrNumero, dsComplemento, dsCEP, dsBairro, dsUF, dsCidade, cdMunicipio, "
                                          "dsEmail, dsTelefone, CNPJ FROM Conta WHERE cdConta = :cd"));
    q.executa({{"cd", cdConta}});
    if (!q.proxima())
        return std::nullopt;
    const auto t = [&](int i) { return q.valor(i).isNull() ? QString() : q.valor(i).toString(); };
    DadosConta d;
    d.cdConta = q.valor(0).toInt();
    d.cdBanco = q.valor(1).toInt();
    d.nrConta = t(2).trimmed();
    d.nrAgencia = t(3);
    d.dsTipo = t(4);
    d.ativo = q.valor(5).toInt() != 0;
    d.nmConta = t(6);
    d.dsContaCredito = t(7);
    d.nmLogradouro = t(8);
    d.nrNumero = t(9);
    d.dsComplemento = t(10);
    d.dsCEP = t(11);
    d.dsBairro = t(12);
    d.dsUF = t(13);
    d.dsCidade = t(14);
    d.cdMunicipio = t(15);
    d.dsEmail = t(16);
    d.dsTelefone = t(17);
    d.CNPJ = t(18);
    return d;
}

namespace {

// Texts go as given: the account's save checked them against their columns, and a text past its
// column is refused by the engine, never cut here.
void gravaConta(const QSqlDatabase& db, const QString& sql, const TDAOConta::DadosConta& d)
{
    zv::db::Consulta(db, sql)
        .executa({{"CDCONTA", d.cdConta},
                  {"CDBANCO", d.cdBanco},
                  {"NRCONTA", d.nrConta.trimmed()},
                  {"NRAGENCIA", d.nrAgencia.isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(d.nrAgencia.toLongLong())},
                  {"DSTIPO", textoNuloTipado(d.dsTipo)},
                  {"ATIVO", d.ativo ? 1 : 0},
                  {"NMCONTA", textoNuloTipado(d.nmConta)},
                  {"CREDITO", textoNuloTipado(d.dsContaCredito)},
                  {"LOGRADOURO", textoNuloTipado(d.nmLogradouro)},
                  {"NUMERO", textoNuloTipado(d.nrNumero)},
                  {"COMPLEMENTO", textoNuloTipado(d.dsComplemento)},
                  {"CEP", textoNuloTipado(d.dsCEP)},
                  {"BAIRRO", textoNuloTipado(d.dsBairro)},
                  {"UF", textoNuloTipado(d.dsUF)},
                  {"CIDADE", textoNuloTipado(d.dsCidade)},
                  {"MUNICIPIO", textoNuloTipado(d.cdMunicipio)},
                  {"EMAIL", textoNuloTipado(d.dsEmail.toLower())},
                  {"TELEFONE", textoNuloTipado(d.dsTelefone)},
                  {"CNPJ", textoNuloTipado(d.CNPJ)}});
}

} // namespace

void TDAOConta::insere(const QSqlDatabase& db, const DadosConta& d)
{
    gravaConta(db, QStringLiteral("INSERT INTO Conta (cdConta, cdBanco, nrConta, nrAgencia, dsTipo, ativo, nmConta, dsContaCredito, "
                             "nmLogradouro, nrNumero, dsComplemento, dsCEP, dsBairro, dsUF, dsCidade, cdMunicipio, dsEmail, "
                             "dsTelefone, CNPJ) VALUES (:CDCONTA, :CDBANCO, :NRCONTA, :NRAGENCIA, :DSTIPO, :ATIVO, :NMCONTA, "
                             ":CREDITO, :LOGRADOURO, :NUMERO, :COMPLEMENTO, :CEP, :BAIRRO, :UF, :CIDADE, :MUNICIPIO, :EMAIL, "
                             ":TELEFONE, :CNPJ)"),
          d);
}

void TDAOConta::altera(const QSqlDatabase& db, const DadosConta& d)
{
    gravaConta(db, QStringLiteral("UPDATE Conta SET cdBanco = :CDBANCO, nrConta = :NRCONTA, nrAgencia = :NRAGENCIA, dsTipo = :DSTIPO, "
                             "ativo = :ATIVO, nmConta = :NMCONTA, dsContaCredito = :CREDITO, nmLogradouro = :LOGRADOURO, "
                             "nrNumero = :NUMERO, dsComplemento = :COMPLEMENTO, dsCEP = :CEP, dsBairro = :BAIRRO, dsUF = :UF, "
                             "dsCidade = :CIDADE, cdMunicipio = :MUNICIPIO, dsEmail = :EMAIL, dsTelefone = :TELEFONE, "
                             "CNPJ = :CNPJ WHERE cdConta = :CDCONTA"),
          d);
}

void TDAOConta::exclui(const QSqlDatabase& db, int cdConta)
{
    zv::db::executa(db, QStringLiteral("DELETE FROM Conta WHERE cdConta = :cd"), {{"cd", cdConta}});
}

bool TDAOConta::bancoTemContas(const QSqlDatabase& db, int cdBanco)
{
    return !zv::db::escalar(db, QStringLiteral("SELECT 1 FROM Conta WHERE cdBanco = :b LIMIT 1"), {{"b", cdBanco}}).isNull();
}
