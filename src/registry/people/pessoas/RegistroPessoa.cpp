/*
 * Prepares and checks the values that the people registries save, and maintains the change history
 * kept beside a person. Document numbers go through zv::documento::caracteres before they are
 * checked, searched or compared, so all three work on the same form.
 * TDadosCadastroPessoa::valoresSped takes a snapshot of the watched fields; a snapshot from before
 * the edit and one from after it go to gravaHistoricoSped, which records the old content of what
 * changed. User and store settings are read from EstadoLogin at each call.
 */
#include "people/pessoas/RegistroPessoa.h"

#include "domain/pessoas/DAOPessoa.h"

#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/core/LimiteNumero.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "platform/text/CpfCnpj.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FuncoesTexto.h"
#include "frame/util/Validacao.h"

#include <algorithm>

namespace zv::cadastros::pessoas {

QString texto(const QString& valor, int largura)
{
    // A null QString would be bound as SQL NULL; this literal is empty but not null, so null input
    // is stored as an empty text too.
    return valor.isEmpty() ? QStringLiteral("") : cortaCaracteres(valor, largura);
}

QString digitos(const QString& texto)
{
    QString r;
    // The explicit range keeps ASCII digits only, whereas QChar::isDigit would also accept digits
    // of other scripts. "12.345-6" gives "123456".
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    return r;
}

bool documentoConfere(const QString& numero)
{
    const QString d = zv::documento::caracteres(numero);
    if (d.isEmpty())
        return true;
    // A CPF is digits only; a CNPJ's base may hold letters, its check digits not.
    if (d.size() == 11 && zv::documento::caracteres(SoDigitos(d)) != d)
        return false;
    // The routine raises "Número inválido" for a base that is neither a CPF's nor a CNPJ's.
    const QString base = d.left(std::max<qsizetype>(0, d.size() - 2));
    // The check digits are recomputed from the number without its last two characters (9 of 11, or
    // 12 of 14) and compared with those two. The max above matters for a one-character number: a
    // negative length would make left return the whole text.
    return CalculaDigitosCPFCNPJ(base).right(2) == d.right(2);
}

QString usuarioAlteracao()
{
    return (EstadoLogin().cdUsuario + QLatin1Char(' ') + EstadoLogin().nmUsuario).left(15);
}

bool spedAtivo() { return EstadoLogin().geraSpedFiscal || EstadoLogin().geraSpedPisCofins; }

bool somenteInativa() { return EstadoLogin().SyncProdutoNuvem && !EstadoLogin().dsIPMaquinaVirtual.trimmed().isEmpty(); }

std::optional<TPessoaEncontrada> documentoDuplicado(const QSqlDatabase& db, const QString& ser,
                                                    const QString& existir, const QString& numero, int cdPessoa)
{
    const QString d = zv::documento::caracteres(numero);
    // Leaves before the query, since an empty number would match persons stored with an empty
    // document.
    if (d.isEmpty())
        return std::nullopt;
    const bool juridica = existir == QLatin1String("J");
    // Both statements return code and name in columns 0 and 1, so the reading below serves either.
    // If several persons hold the number, the one with the lowest code is reported.
    zv::db::Consulta q(db, juridica
        ? QStringLiteral("SELECT P.cdPessoa, P.nmPessoa, J.CGC FROM Pessoa P INNER JOIN P_Juridica J ON P.cdPessoa = J.cdPessoa "
                         "WHERE P.cdPessoa <> :PESSOA AND J.CGC = :DOC AND P.Ser = :SER ORDER BY P.cdPessoa")
        : QStringLiteral("SELECT P.cdPessoa, P.nmPessoa, J.dsCpf FROM Pessoa P INNER JOIN P_Fisica J ON P.cdPessoa = J.cdPessoa "
                         "WHERE P.cdPessoa <> :PESSOA AND J.dsCpf = :DOC AND P.Ser = :SER ORDER BY P.cdPessoa"));
    q.executa({{"PESSOA", cdPessoa}, {"DOC", d}, {"SER", ser}});
    if (!q.proxima())
        return std::nullopt;
    return TPessoaEncontrada{q.valor(0).toInt(), q.valor(1).toString()};
}

bool possuiLancamentos(const QSqlDatabase& db, int cdPessoa)
{
    // The selected constant is never null, so a null result means that no row was found.
    return !zv::db::escalar(db, QStringLiteral("SELECT 1 FROM Lancto WHERE cdPessoa = :CDPESSOA LIMIT 1"),
                            {{"CDPESSOA", cdPessoa}}).isNull();
}

void apagaDependentes(const QSqlDatabase& db, int cdPessoa, const QString& /*existir*/)
{
    TDAOPessoa::apagaDependentes(db, cdPessoa);
    // The change history is the registries' own table.
    zv::db::executa(db, QStringLiteral("DELETE FROM PESSOA_ALT_SPED WHERE cdPessoa = :CDPESSOA"), {{"CDPESSOA", cdPessoa}});
}


// The upsert needs a unique key on person, day and field in PESSOA_ALT_SPED. A district that goes
// from A to B and then to C on one day ends with B in its row.
void gravaHistoricoSped(const QSqlDatabase& db, int cdPessoa, const TValoresSped& antes, const TValoresSped& depois,
                        const QDate& dia)
{
    // The state registration is compared on the screen but never reported.
    const struct {
        // Pairs each field number with a pointer to its member, so one loop can read the same
        // member from both snapshots. A new watched value needs an entry here as well as a slot in
        // valoresSped.
        const char* campo;
        const QString TValoresSped::*valor;
    } campos[] = {{"03", &TValoresSped::nome},        {"05", &TValoresSped::cnpj},       {"06", &TValoresSped::cpf},
                  {"08", &TValoresSped::cdMunicipio}, {"10", &TValoresSped::logradouro}, {"11", &TValoresSped::numero},
                  {"12", &TValoresSped::complemento}, {"13", &TValoresSped::bairro}};
    for (const auto& c : campos) {
        const QString& anterior = antes.*c.valor;
        // Filling in a blank field writes no row, as there is no former content to keep. Changing
        // the district from "Centro" to "Norte" writes field "13" with "Centro".
        if (anterior == depois.*c.valor || anterior.trimmed().isEmpty())
            continue;
        // One row per person, day and field: a later change of the day keeps the content before it.
        zv::db::Consulta(db, QStringLiteral(
            "INSERT INTO PESSOA_ALT_SPED (cdPessoa, dtAlteracao, nrCampo, dsConteudoAnterior) "
            "VALUES (:CDPESSOA, :DTALTERACAO, :NRCAMPO, :DSCONTEUDOANTERIOR) "
            "ON CONFLICT (cdPessoa, dtAlteracao, nrCampo) DO UPDATE SET dsConteudoAnterior = excluded.dsConteudoAnterior"))
            .executa({{"CDPESSOA", cdPessoa},
                      {"DTALTERACAO", dia},
                      {"NRCAMPO", QString::fromLatin1(c.campo)},
                      {"DSCONTEUDOANTERIOR", anterior.left(60)}});
    }
}

} // namespace zv::cadastros::pessoas

namespace zv::cadastros {

TValoresSped TDadosCadastroPessoa::valoresSped() const
{
    // The values are matched to TValoresSped by position and are all QString, so a swapped pair
    // would still compile and be recorded under the wrong field. The document of the other kind
    // stays empty: when a legal person becomes a natural one, the old CNPJ counts as changed.
    return {pessoa.nmPessoa,
            ehJuridica() ? zv::documento::caracteres(juridica.CGC) : QString(),
            ehJuridica() ? QString() : zv::documento::caracteres(fisica.dsCpf),
            ehJuridica() ? juridica.dsInscricaoEstadual : fisica.dsInscricaoEstadual,
            endereco.dsUf == QLatin1String("EX") ? QStringLiteral("9999999") : endereco.cdMunicipio,
            endereco.nmLogradouro,
            endereco.nrNumero,
            endereco.dsComplemento,
            endereco.dsBairro};
}

} // namespace zv::cadastros
