/*
 * Lists, loads, inserts, changes and deletes card administrators, each a `Pessoa` row with Ser 'A'
 * plus rows in P_Juridica, Endereco and admCartao under the same cdPessoa. `insere` and `exclui`
 * open a transaction of their own, while `alteraCopia` opens none and leaves that to its caller. A
 * change first locks the person, then compares all four parts with the loaded copy, and only then
 * writes. The `colunas...` methods trim and cut values as the insert helpers do, so equal data
 * compares as equal.
 */
#include "domain/cartao/DAOAdmCartao.h"

#include "domain/pessoas/DAOPessoa.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "platform/text/CpfCnpj.h"

using zv::dominio::TDadosAdmCartao;
using zv::dominio::TDadosPessoa;
using zv::dominio::TEnderecoAdmCartao;
using zv::dominio::TEnderecoPessoa;
using zv::dominio::TItemCartao;

namespace {

// The statement must select the code first and the name second, since both are read by position.
QList<TItemCartao> itensAdm(const QSqlDatabase& db, const QString& sql)
{
    zv::db::Consulta q(db, sql);
    q.executa();
    QList<TItemCartao> itens;
    while (q.proxima())
        itens.append({q.valor(0).toInt(), q.valor(1).toString()});
    return itens;
}

// A text column's value cut to its width; an empty field is stored empty, never null.
QString cortadoAdm(const QString& valor, int largura)
{
    return valor.isEmpty() ? QStringLiteral("") : cortaCaracteres(valor, largura);
}

// A null and a text of blanks both read as empty.
QString textoLidoAdm(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

QVariantMap valoresEnderecoAdm(int cdPessoa, const TEnderecoPessoa& e)
{
    // The address takes the person's code as its own cdEndereco. These keys are parameter names of
    // the write, not column names; `colunasEndereco` maps them to columns. The CEP is reduced to
    // digits before the cut: "01310-100" gives "01310100", whereas cutting first would lose the
    // last digit.
    return {{QStringLiteral("CDPESSOA"), cdPessoa},
            {QStringLiteral("CDENDERECO"), cdPessoa},
            {QStringLiteral("ENDERECO"), cortadoAdm(e.nmLogradouro, 40)},
            {QStringLiteral("NUMERO"), cortadoAdm(e.nrNumero, 15)},
            {QStringLiteral("COMPLEMENTO"), cortadoAdm(e.dsComplemento, 20)},
            {QStringLiteral("BAIRRO"), cortadoAdm(e.dsBairro, 30)},
            {QStringLiteral("CEP"), cortadoAdm(SoDigitos(e.dsCep), 8)},
            {QStringLiteral("UF"), cortadoAdm(e.dsUf, 2)},
            {QStringLiteral("CIDADE"), cortadoAdm(e.dsCidade, 40)},
            {QStringLiteral("CDMUNICIPIO"), cortadoAdm(e.cdMunicipio, 10)}};
}

void gravaJuridicaAdm(const QSqlDatabase& db, const TDadosAdmCartao& adm)
{
    // The same clean-up and widths as in `colunasJuridica`; change both together, or a value just
    // saved would compare as different.
    TDAOPessoa::grava(db, TDAOPessoa::Escrita::JuridicaAdmCartao,
                      {{QStringLiteral("CDPESSOA"), adm.cdPessoa},
                       {QStringLiteral("CGC"), cortadoAdm(zv::documento::caracteres(adm.CGC), 14)},
                       {QStringLiteral("NMRAZAO"), cortadoAdm(adm.nmRazao.trimmed(), 60)}});
}

void gravaPrioridadeAdm(const QSqlDatabase& db, int cdPessoa, int prioridade)
{
    // An administrator without an admCartao row gets one, and an existing row only has its
    // priority replaced. The conflict clause needs a unique key on cdPessoa.
    zv::db::executa(db, QStringLiteral("INSERT INTO admCartao (cdPessoa, Prioridade) VALUES (:CODIGO, :PRIORIDADE) "
                                       "ON CONFLICT (cdPessoa) DO UPDATE SET Prioridade = excluded.Prioridade"),
                    {{"CODIGO", cdPessoa}, {"PRIORIDADE", prioridade}});
}

} // namespace

QList<TItemCartao> TDAOAdmCartao::administradoras(const QSqlDatabase& db)
{
    // The code breaks ties between equal names, so the order is stable.
    return itensAdm(db, QStringLiteral("SELECT P.cdPessoa, P.nmPessoa FROM Pessoa P WHERE P.Ser = 'A' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
}

QList<TItemCartao> TDAOAdmCartao::administradorasAtivas(const QSqlDatabase& db)
{
    // The inner join leaves out an administrator that has no admCartao row. Those without a
    // priority come first, and within one priority the names run in descending order.
    return itensAdm(db, QStringLiteral("SELECT P.cdPessoa, P.nmPessoa FROM admCartao A INNER JOIN Pessoa P ON A.cdPessoa = P.cdPessoa "
                                       "WHERE P.dsAtivo = 'S' ORDER BY A.Prioridade NULLS FIRST, zv_ordem(P.nmPessoa) DESC, P.cdPessoa"));
}

std::optional<int> TDAOAdmCartao::prioridade(const QSqlDatabase& db, int cdPessoa)
{
    // A row with a null priority answers 0, while no row at all answers nothing, so the caller can
    // tell the two apart.
    zv::db::Consulta q(db, QStringLiteral("SELECT COALESCE(Prioridade, 0) FROM admCartao WHERE cdPessoa = :CODIGO"));
    q.executa({{"CODIGO", cdPessoa}});
    if (!q.proxima())
        return std::nullopt;
    return q.valor(0).toInt();
}

std::optional<TEnderecoAdmCartao> TDAOAdmCartao::endereco(const QSqlDatabase& db, int cdPessoa)
{
    // The query starts from the address, so a person without one gives no answer, while one
    // without a P_Juridica row still gets the address with an empty CGC.
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT E.nmLogradouro, E.dsComplemento, E.dsBairro, E.dsCidade, E.dsCep, E.nrNumero, E.dsUf, J.CGC "
        "FROM Endereco E LEFT JOIN P_Juridica J ON J.cdPessoa = E.cdPessoa WHERE E.cdPessoa = :CODIGO"));
    q.executa({{"CODIGO", cdPessoa}});
    if (!q.proxima())
        return std::nullopt;
    TEnderecoAdmCartao e;
    e.nmLogradouro = textoLidoAdm(q.valor(0));
    e.dsComplemento = textoLidoAdm(q.valor(1));
    e.dsBairro = textoLidoAdm(q.valor(2));
    e.dsCidade = textoLidoAdm(q.valor(3));
    e.dsCep = textoLidoAdm(q.valor(4));
    e.nrNumero = textoLidoAdm(q.valor(5));
    e.dsUf = textoLidoAdm(q.valor(6));
    e.CGC = textoLidoAdm(q.valor(7));
    return e;
}

std::optional<TDadosAdmCartao> TDAOAdmCartao::carrega(const QSqlDatabase& db, int cdPessoa)
{
    // The left joins keep an administrator whose company, priority or address row is absent: those
    // fields come back empty and the priority 0. The condition on Ser makes the code of any other
    // kind of person answer nothing.
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT P.nmPessoa, P.dtCadastro, P.dsAtivo, P.dsMemo, P.dsHomePage, P.dsEmail, J.CGC, J.nmRazao, A.Prioridade, "
        "E.nmLogradouro, E.nrNumero, E.dsComplemento, E.dsBairro, E.dsCep, E.dsUf, E.dsCidade, E.cdMunicipio "
        "FROM Pessoa P LEFT JOIN P_Juridica J ON J.cdPessoa = P.cdPessoa LEFT JOIN admCartao A ON A.cdPessoa = P.cdPessoa "
        "LEFT JOIN Endereco E ON E.cdPessoa = P.cdPessoa WHERE P.cdPessoa = :CODIGO AND P.Ser = 'A'"));
    q.executa({{"CODIGO", cdPessoa}});
    if (!q.proxima())
        return std::nullopt;
    TDadosAdmCartao a;
    a.cdPessoa = cdPessoa;
    a.pessoa.nmPessoa = textoLidoAdm(q.valor(0));
    // Not read from the row: it is fixed to the value that `insere` stores.
    a.pessoa.Existir = QStringLiteral("J");
    a.pessoa.dtCadastro = zv::db::momentoDe(q.valor(1)).date();
    a.pessoa.ativo = q.valor(2).toString() == QLatin1String("S");
    // Left untrimmed, unlike the other texts, so the memo's own spacing survives a load and a
    // save.
    a.pessoa.dsMemo = q.valor(3).isNull() ? QString() : q.valor(3).toString();
    a.pessoa.dsHomePage = textoLidoAdm(q.valor(4));
    a.pessoa.dsEmail = textoLidoAdm(q.valor(5));
    a.CGC = textoLidoAdm(q.valor(6));
    a.nmRazao = textoLidoAdm(q.valor(7));
    a.prioridade = q.valor(8).toInt();
    a.endereco.nmLogradouro = textoLidoAdm(q.valor(9));
    a.endereco.nrNumero = textoLidoAdm(q.valor(10));
    a.endereco.dsComplemento = textoLidoAdm(q.valor(11));
    a.endereco.dsBairro = textoLidoAdm(q.valor(12));
    a.endereco.dsCep = textoLidoAdm(q.valor(13));
    a.endereco.dsUf = textoLidoAdm(q.valor(14));
    a.endereco.dsCidade = textoLidoAdm(q.valor(15));
    a.endereco.cdMunicipio = textoLidoAdm(q.valor(16));
    return a;
}

int TDAOAdmCartao::insere(const QSqlDatabase& db, const TDadosAdmCartao& adm)
{
    zv::db::Transacao t(db);
    TDadosAdmCartao nova = adm;
    // Set on a copy because `adm` is constant; the rows written below all carry this code.
    nova.cdPessoa = TDAOPessoa::novoCodigo(db);
    TDadosPessoa pessoa = adm.pessoa;
    // Forced to "J" whatever the caller passed.
    pessoa.Existir = QStringLiteral("J");
    // The person goes in before the rows that carry its code.
    TDAOPessoa::inserePessoa(db, nova.cdPessoa, QStringLiteral("A"), pessoa);
    gravaJuridicaAdm(db, nova);
    gravaPrioridadeAdm(db, nova.cdPessoa, adm.prioridade);
    TDAOPessoa::grava(db, TDAOPessoa::Escrita::EnderecoAdmCartao, valoresEnderecoAdm(nova.cdPessoa, adm.endereco));
    TDAOPessoa::insereTelefone(db, nova.cdPessoa, adm.telefone);
    // The rows stand or fall together: an exception in any step above leaves the transaction
    // unconfirmed.
    t.confirma();
    return nova.cdPessoa;
}

zv::db::Colunas TDAOAdmCartao::colunasPessoa(const TDadosAdmCartao& adm)
{
    const TDadosPessoa& p = adm.pessoa;
    // Texts are trimmed before they are cut, so outer blanks neither use up width nor count as a
    // change. An invalid date becomes a null that keeps the date type, and the memo passes whole.
    return {{QStringLiteral("dsAtivo"), p.ativo ? QStringLiteral("S") : QStringLiteral("N")},
            {QStringLiteral("nmPessoa"), cortadoAdm(p.nmPessoa.trimmed(), 40)},
            {QStringLiteral("dtCadastro"), p.dtCadastro.isValid() ? QVariant(p.dtCadastro) : QVariant(QMetaType(QMetaType::QDate))},
            {QStringLiteral("dsEmail"), cortadoAdm(p.dsEmail.trimmed().toLower(), 60)},
            {QStringLiteral("dsMemo"), p.dsMemo},
            {QStringLiteral("dsHomePage"), cortadoAdm(p.dsHomePage.trimmed(), 60)}};
}

zv::db::Colunas TDAOAdmCartao::colunasJuridica(const TDadosAdmCartao& adm)
{
    return {{QStringLiteral("CGC"), cortadoAdm(zv::documento::caracteres(adm.CGC), 14)},
            {QStringLiteral("nmRazao"), cortadoAdm(adm.nmRazao.trimmed(), 60)}};
}

zv::db::Colunas TDAOAdmCartao::colunasEndereco(const TDadosAdmCartao& adm)
{
    // Built from the map that the insert writes, so the comparison sees the same cuts. The two
    // codes are dropped because a change does not touch them.
    const QVariantMap v = valoresEnderecoAdm(adm.cdPessoa, adm.endereco);
    return {{QStringLiteral("nmLogradouro"), v.value(QStringLiteral("ENDERECO"))},
            {QStringLiteral("nrNumero"), v.value(QStringLiteral("NUMERO"))},
            {QStringLiteral("dsComplemento"), v.value(QStringLiteral("COMPLEMENTO"))},
            {QStringLiteral("dsBairro"), v.value(QStringLiteral("BAIRRO"))},
            {QStringLiteral("dsCep"), v.value(QStringLiteral("CEP"))},
            {QStringLiteral("dsUf"), v.value(QStringLiteral("UF"))},
            {QStringLiteral("dsCidade"), v.value(QStringLiteral("CIDADE"))},
            {QStringLiteral("cdMunicipio"), v.value(QStringLiteral("CDMUNICIPIO"))}};
}

namespace {

// One row of the administrator read under its lock and compared with the loaded copy (a row that
// is not there reads empty): the columns the user changed, and what each column is to hold.
struct ParteAdm {
    zv::db::Colunas novo;
    zv::db::Colunas guardado;
    QStringList alteradas;
    // The user's value of a column he changed, the stored one of any other: written back under the
    // row's lock, it keeps what another station did.
    QVariant valor(const QString& coluna) const
    {
        // If only nmPessoa was changed, asking for dsEmail returns the e-mail found in the locked
        // row, not the one the screen loaded.
        return alteradas.contains(coluna) ? novo.value(coluna) : guardado.value(coluna);
    }
};

ParteAdm confereParteAdm(const QSqlDatabase& db, const QString& tabela, int cdPessoa, const zv::db::Colunas& lido,
                         const zv::db::Colunas& mostrado, const zv::db::Colunas& novo, const QString& registro)
{
    // The keys of `novo` choose the columns to read, so the stored and the new values cover the
    // same set.
    const auto atual = zv::db::leLinhaTravada(db, tabela, {{QStringLiteral("cdPessoa"), cdPessoa}}, novo.keys());
    ParteAdm p{novo, atual.value_or(zv::db::Colunas{}), {}};
    p.alteradas = zv::db::confereCopia(p.guardado, zv::db::CopiaCarregada{lido, mostrado}, novo, registro);
    return p;
}

} // namespace

QStringList TDAOAdmCartao::alteraCopia(const QSqlDatabase& db, const TDadosAdmCartao& lido, const TDadosAdmCartao& mostrado,
                                       const TDadosAdmCartao& novo, const QString& registro)
{
    const int cd = lido.cdPessoa;
    // The person first: its lock holds the administrator; one deleted meanwhile is not written again.
    if (!zv::db::leLinhaTravada(db, QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), cd}}, {}))
        throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Excluido, registro);
    // The four comparisons all come before the first write, so a conflict found in the last part
    // still leaves the earlier ones unwritten.
    const ParteAdm pessoa =
        confereParteAdm(db, QStringLiteral("Pessoa"), cd, colunasPessoa(lido), colunasPessoa(mostrado), colunasPessoa(novo), registro);
    const ParteAdm juridica = confereParteAdm(db, QStringLiteral("P_Juridica"), cd, colunasJuridica(lido),
                                              colunasJuridica(mostrado), colunasJuridica(novo), registro);
    const ParteAdm endereco = confereParteAdm(db, QStringLiteral("Endereco"), cd, colunasEndereco(lido),
                                              colunasEndereco(mostrado), colunasEndereco(novo), registro);
    const zv::db::Colunas prioridade{{QStringLiteral("Prioridade"), novo.prioridade}};
    const ParteAdm adm = confereParteAdm(db, QStringLiteral("admCartao"), cd, {{QStringLiteral("Prioridade"), lido.prioridade}},
                                         {{QStringLiteral("Prioridade"), mostrado.prioridade}}, prioridade, registro);
    const QStringList alteradas = pessoa.alteradas + juridica.alteradas + endereco.alteradas + adm.alteradas;
    // With nothing changed there is no write at all, and the person's change date and user stay as
    // they were.
    if (alteradas.isEmpty())
        return {};
    // The change is stamped on the person whatever part of it the user changed.
    const QString usuario = (EstadoLogin().cdUsuario + QLatin1Char(' ') + EstadoLogin().nmUsuario).left(15);
    // This write passes every person column, so those the user left alone go back with their
    // stored value. The date comes from the server, not the workstation. The user stamp is code,
    // space and name cut to 15 characters: code 12 with the name OPERADOR GERAL gives "12 OPERADOR
    // GER".
    TDAOPessoa::grava(db, TDAOPessoa::Escrita::PessoaAdmCartao,
                      {{QStringLiteral("DSATIVO"), pessoa.valor(QStringLiteral("dsAtivo"))},
                       {QStringLiteral("NMPESSOA"), pessoa.valor(QStringLiteral("nmPessoa"))},
                       {QStringLiteral("DTCADASTRO"), pessoa.valor(QStringLiteral("dtCadastro"))},
                       {QStringLiteral("DSEMAIL"), pessoa.valor(QStringLiteral("dsEmail"))},
                       {QStringLiteral("DSMEMO"), pessoa.valor(QStringLiteral("dsMemo"))},
                       {QStringLiteral("DTALTERACAO"), zv::db::Relogio::agoraServidor(db).date()},
                       {QStringLiteral("DSUSUARIO"), usuario},
                       {QStringLiteral("DSHOMEPAGE"), pessoa.valor(QStringLiteral("dsHomePage"))},
                       {QStringLiteral("CDPESSOA"), cd}});
    // Both columns are passed even if one changed; the other takes its value from the locked row.
    if (!juridica.alteradas.isEmpty())
        TDAOPessoa::grava(db, TDAOPessoa::Escrita::JuridicaAdmCartao,
                          {{QStringLiteral("CDPESSOA"), cd},
                           {QStringLiteral("CGC"), juridica.valor(QStringLiteral("CGC"))},
                           {QStringLiteral("NMRAZAO"), juridica.valor(QStringLiteral("nmRazao"))}});
    if (!endereco.alteradas.isEmpty()) {
        // The address code equals the person's code, as in the insert.
        QVariantMap v{{QStringLiteral("CDPESSOA"), cd}, {QStringLiteral("CDENDERECO"), cd}};
        // Pairs each parameter of the write with its column, the reverse of the mapping in
        // `colunasEndereco`; the two lists must stay in step.
        const std::pair<const char*, const char*> colunas[] = {
            {"ENDERECO", "nmLogradouro"}, {"NUMERO", "nrNumero"}, {"COMPLEMENTO", "dsComplemento"}, {"BAIRRO", "dsBairro"},
            {"CEP", "dsCep"},             {"UF", "dsUf"},          {"CIDADE", "dsCidade"},           {"CDMUNICIPIO", "cdMunicipio"}};
        for (const auto& [parametro, coluna] : colunas)
            v.insert(QString::fromLatin1(parametro), endereco.valor(QString::fromLatin1(coluna)));
        TDAOPessoa::grava(db, TDAOPessoa::Escrita::EnderecoAdmCartao, v);
    }
    // Prioridade is the only column of this part, so a change here means the user's own value is
    // the one to write.
    if (!adm.alteradas.isEmpty())
        gravaPrioridadeAdm(db, cd, novo.prioridade);
    return alteradas;
}

bool TDAOAdmCartao::exclui(const QSqlDatabase& db, int cdPessoa)
{
    zv::db::Transacao t(db);
    // Locks the person and tests that it exists in one step; an unknown code leaves before
    // anything is deleted.
    if (!zv::db::leLinhaTravada(db, QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), cdPessoa}}, {}))
        return false;
    // The rows that carry the person's code go first and the person last, so none is left pointing
    // at a deleted person.
    TDAOPessoa::apagaDependentes(db, cdPessoa);
    zv::db::executa(db, QStringLiteral("DELETE FROM admCartao WHERE cdPessoa = :CODIGO"), {{"CODIGO", cdPessoa}});
    TDAOPessoa::apagaPessoa(db, cdPessoa);
    t.confirma();
    return true;
}
