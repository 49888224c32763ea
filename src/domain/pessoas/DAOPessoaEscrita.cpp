/*
 * Writes a person and its dependent rows: documents, address and phones, all tied by cdPessoa.
 * incluiPessoa takes a new code, then inserts the Pessoa row and its dependents in one
 * transaction. The flag cortaLarguras runs through that path and selects between two forms: values
 * normalised and cut to the column widths, or values stored largely as given. The functions that
 * return Colunas hold the normalised form as column-to-value maps, and insereLinha turns such a
 * map into an INSERT. Deleting is split in two, the dependents in one method and the Pessoa row,
 * after a reference check, in another.
 */
#include "domain/pessoas/DAOPessoa.h"

#include "domain/pessoas/DAOEndereco.h"
#include "domain/pessoas/DaoTelefone.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/core/LimiteNumero.h"
#include "platform/db/Consulta.h"
#include "platform/db/Dialeto.h"
#include "platform/db/Referencias.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "platform/text/CpfCnpj.h"

#include <functional>
#include <utility>

using zv::dominio::TDadosFisica;
using zv::dominio::TDadosJuridica;
using zv::dominio::TDadosPessoa;
using zv::dominio::TEnderecoPessoa;
using zv::dominio::TNovaPessoa;
using zv::dominio::TTelefonePessoa;

namespace {

// A text column's value cut to the column's width in characters (never inside a character); an
// empty field is stored as an empty text, never null, so the lists' LIKE filters still find the row.
QString cortadoPessoa(const QString& valor, int largura)
{
    return valor.isEmpty() ? QStringLiteral("") : cortaCaracteres(valor, largura);
}

// The commission percentage typed with the decimal comma ("1,50"): empty reads 0, never negative.
double comissaoPessoa(const QString& valor)
{
    const QString t = valor.trimmed();
    // Empty text is answered here and does not reach the parser; "1,50" gives 1.5, which then has
    // to pass the lower limit of 0.
    const double v = t.isEmpty() ? 0.0 : zv::Currency::deTexto(t).paraDouble();
    zv::exigeFaixa(v, QStringLiteral("Comissão (%)"), 0);
    return v;
}

// An invalid QDate becomes a null variant of date type, so the column is stored as NULL.
QVariant dataPessoa(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

// The birth date as the masked field gives it: null unless all ten characters are typed.
QVariant nascimentoPessoa(const QString& valor)
{
    // The untouched mask is itself ten characters long, so the size test alone would let it
    // through to the parse, which would refuse it. A shorter text such as "1/2/1990" gives null,
    // not an error.
    if (valor.size() != 10 || valor == QLatin1String("  /  /    "))
        return QVariant(QMetaType(QMetaType::QDate));
    const QDate d = QDate::fromString(valor, QStringLiteral("dd/MM/yyyy"));
    // Ten characters that form no real date, such as "31/02/1990", stop the save instead of being
    // stored as null.
    if (!d.isValid())
        throw zv::Erro(QStringLiteral("Data de nascimento inválida: ") + valor);
    return d;
}

// "<user code> <login name>" of the logged-in user, cut to 15 characters (the width the lists read).
QString usuarioPessoa() { return (EstadoLogin().cdUsuario + QLatin1Char(' ') + EstadoLogin().nmUsuario).left(15); }

} // namespace

// Only a suggestion: it reserves nothing, so two stations can be given the same number, and
// incluiPessoa takes its own code from novoCodigo. On an empty table MAX is null, which reads as
// 0, and the proposal is 1.
int TDAOPessoa::codigoProposto(const QSqlDatabase& db)
{
    return zv::db::escalar(db, QStringLiteral("SELECT MAX(cdPessoa) AS UtCodigo FROM Pessoa")).toInt() + 1;
}

int TDAOPessoa::novoCodigo(const QSqlDatabase& db)
{
    return int(zv::db::proximaChave(db, QStringLiteral("Pessoa"), QStringLiteral("cdPessoa")));
}

int TDAOPessoa::novoCodigoTelefone(const QSqlDatabase& db)
{
    return int(zv::db::proximaChave(db, QStringLiteral("Telefone"), QStringLiteral("cdTelefone")));
}

int TDAOPessoa::incluiPessoa(const QSqlDatabase& db, const TNovaPessoa& nova)
{
    // Joins the caller's transaction; alone it is one of its own, so the rows go together.
    zv::db::Transacao t(db);
    // Taken inside the transaction and before any insert, because every row below carries this
    // code.
    const int codigo = novoCodigo(db);
    inserePessoa(db, codigo, nova);
    // Existir alone decides which of the two document sets is written; the other one in `nova` is
    // ignored.
    gravaFisicaJuridica(db, codigo, nova.pessoa.Existir, nova.fisica, nova.juridica, nova.cortaLarguras);
    if (nova.comEndereco)
        gravaEndereco(db, codigo, nova.endereco, nova.cortaLarguras);
    for (const TTelefonePessoa& telefone : nova.telefones)
        insereTelefone(db, codigo, telefone, nova.cortaLarguras);
    // Reached only when every insert succeeded; an exception above leaves the method without
    // confirming.
    t.confirma();
    return codigo;
}

// Shorthand that wraps the data in a TNovaPessoa. The fields not set here, cortaLarguras among
// them, keep that type's defaults, and those decide which form the other overload writes.
void TDAOPessoa::inserePessoa(const QSqlDatabase& db, int cdPessoa, const QString& ser, const TDadosPessoa& d)
{
    TNovaPessoa nova;
    nova.ser = ser;
    nova.pessoa = d;
    inserePessoa(db, cdPessoa, nova);
}

// Writes the Pessoa row in one of two forms. With cortaLarguras, texts are cut, e-mails lowered,
// and the user, commission and dsIndIEDest worked out from the session and from `d`; without it,
// those last three come from the fields of `n` itself and texts go in unchanged.
void TDAOPessoa::inserePessoa(const QSqlDatabase& db, int cdPessoa, const TNovaPessoa& n)
{
    const TDadosPessoa& d = n.pessoa;
    const bool corta = n.cortaLarguras;
    const auto textoCortado = [corta](const QString& valor, int largura) -> QVariant {
        return corta ? cortadoPessoa(valor, largura) : valor;
    };
    // The server's date, not the station's, read once so that dtCadastro and dtAlteracao agree
    // when both use it.
    const QDate hoje = zv::db::Relogio::agoraServidor(db).date();
    // An optional without a value is stored as NULL, which keeps "not given" apart from zero.
    const auto opcional = [](const auto& valor) { return valor ? QVariant(*valor) : QVariant(); };
    // The memo's limit of 1 << 30 characters is in effect no cut; it goes through the same helper
    // so that an empty memo follows the empty-text rule. dtAlteracao is today's date when either
    // cortaLarguras or alteracaoDoServidor is set, else null. SoDigitos runs before the cut, so
    // the nine characters of dsSUFRAMA are counted on its result.
    zv::db::Consulta(db, QStringLiteral(
        "INSERT INTO Pessoa (cdPessoa, nmPessoa, dtCadastro, dsTipoRecebimento, dsAtivo, Ser, Existir, dsMemo, "
        "dsHomePage, dsEmail, dtAlteracao, dsUsuario, vlComissao, dsEmailNFe, dsIndIEDest, dsSUFRAMA) "
        "VALUES (:CDPESSOA, :NMPESSOA, :DTCADASTRO, :FORMA, :DSATIVO, :SER, :EXISTIR, :DSMEMO, :DSHOMEPAGE, "
        ":DSEMAIL, :DTALTERA, :DSUSUARIO, :COMISSAO, :DSEMAILNFE, :dsIndIEDest, :dsSUFRAMA)"))
        .executa({{"CDPESSOA", cdPessoa},
                  {"NMPESSOA", textoCortado(d.nmPessoa, 40)},
                  {"DTCADASTRO", n.cadastroDoServidor ? QVariant(hoje) : dataPessoa(d.dtCadastro)},
                  {"FORMA", textoCortado(d.dsTipoRecebimento, 20)},
                  {"DSATIVO", d.ativo ? QStringLiteral("S") : QStringLiteral("N")},
                  {"SER", n.ser},
                  {"EXISTIR", d.Existir},
                  {"DSMEMO", textoCortado(d.dsMemo, 1 << 30)},
                  {"DSHOMEPAGE", textoCortado(d.dsHomePage, 60)},
                  {"DSEMAIL", corta ? QVariant(cortadoPessoa(d.dsEmail.toLower(), 60)) : QVariant(d.dsEmail)},
                  {"DTALTERA", corta || n.alteracaoDoServidor ? QVariant(hoje) : QVariant(QMetaType(QMetaType::QDate))},
                  {"DSUSUARIO", corta ? usuarioPessoa() : n.dsUsuario},
                  {"COMISSAO", corta ? QVariant(comissaoPessoa(d.vlComissao)) : opcional(n.vlComissao)},
                  {"DSEMAILNFE", corta ? QVariant(cortadoPessoa(d.dsEmailNFe.toLower(), 60)) : QVariant(d.dsEmailNFe)},
                  {"dsIndIEDest", corta ? QVariant(d.naoContribuinte ? 1 : 0) : opcional(n.dsIndIEDest)},
                  {"dsSUFRAMA", corta ? QVariant(cortadoPessoa(SoDigitos(d.dsSUFRAMA), 9)) : QVariant(d.dsSUFRAMA)}});
}

// Gives the normalised Pessoa values for the columns in `nomes`, or for the whole table below when
// `nomes` is empty. A name the table lacks is skipped without an error. The widths and conversions
// repeat those of inserePessoa's cut form, so a change to one belongs in both.
zv::db::Colunas TDAOPessoa::colunasPessoa(const TDadosPessoa& d, const QStringList& nomes)
{
    // Values are held as functions so that only the requested ones are computed: a commission out
    // of range cannot stop a call that asks just for dsEmail. The lambdas refer to `d`, so they
    // must not outlive this call.
    const std::pair<const char*, std::function<QVariant()>> colunas[] = {
        {"nmPessoa", [&d] { return cortadoPessoa(d.nmPessoa, 40); }},
        {"Existir", [&d] { return d.Existir; }},
        {"dtCadastro", [&d] { return dataPessoa(d.dtCadastro); }},
        {"dsTipoRecebimento", [&d] { return cortadoPessoa(d.dsTipoRecebimento, 20); }},
        {"dsAtivo", [&d] { return d.ativo ? QStringLiteral("S") : QStringLiteral("N"); }},
        {"dsMemo", [&d] { return cortadoPessoa(d.dsMemo, 1 << 30); }},
        {"dsHomePage", [&d] { return cortadoPessoa(d.dsHomePage, 60); }},
        {"dsEmail", [&d] { return cortadoPessoa(d.dsEmail.toLower(), 60); }},
        {"dsEmailNFe", [&d] { return cortadoPessoa(d.dsEmailNFe.toLower(), 60); }},
        {"vlComissao", [&d] { return comissaoPessoa(d.vlComissao); }},
        {"dsIndIEDest", [&d] { return d.naoContribuinte ? 1 : 0; }},
        {"dsSUFRAMA", [&d] { return cortadoPessoa(SoDigitos(d.dsSUFRAMA), 9); }}};
    zv::db::Colunas r;
    for (const auto& [nome, valor] : colunas)
        if (nomes.isEmpty() || nomes.contains(QLatin1String(nome)))
            r.insert(QString::fromLatin1(nome), valor());
    return r;
}

// The CPF goes through caracteres before the cut, so the 11 is counted on the filtered text. A
// ten-character birth date that cannot be parsed throws from here, before any row is written by
// this call.
zv::db::Colunas TDAOPessoa::colunasFisica(const TDadosFisica& f)
{
    return {{QStringLiteral("dsCpf"), cortadoPessoa(zv::documento::caracteres(f.dsCpf), 11)},
            {QStringLiteral("dsIdentidade"), cortadoPessoa(f.dsIdentidade, 20)},
            {QStringLiteral("dtNascimento"), nascimentoPessoa(f.dtNascimento)},
            {QStringLiteral("dsNaturalidade"), cortadoPessoa(f.dsNaturalidade, 35)},
            {QStringLiteral("dsInscricaoEstadual"), cortadoPessoa(f.dsInscricaoEstadual.trimmed(), 14)}};
}

// The widths of CGC, dsInscricaoEstadual and nmRazao (14, 14 and 100) are also fixed in
// completaJuridica and must stay equal there.
zv::db::Colunas TDAOPessoa::colunasJuridica(const TDadosJuridica& j)
{
    return {{QStringLiteral("CGC"), cortadoPessoa(zv::documento::caracteres(j.CGC), 14)},
            {QStringLiteral("dsInscricaoEstadual"), cortadoPessoa(j.dsInscricaoEstadual.trimmed(), 14)},
            {QStringLiteral("nmRazao"), cortadoPessoa(j.nmRazao, 100)},
            {QStringLiteral("nmContato"), cortadoPessoa(j.nmContato, 35)},
            {QStringLiteral("dsTelefContato"), cortadoPessoa(j.dsTelefContato, 15)},
            {QStringLiteral("dsRamalContato"), cortadoPessoa(j.dsRamalContato, 4)}};
}

// Leaves out cdEndereco and cdCidade, which gravaEndereco adds itself.
zv::db::Colunas TDAOPessoa::colunasEndereco(const TEnderecoPessoa& e)
{
    // With dsUf exactly "EX" the municipality typed is ignored and the fixed code takes its place;
    // any other state keeps the typed one, cut to 10.
    const bool exterior = e.dsUf == QLatin1String("EX");
    return {{QStringLiteral("nmLogradouro"), cortadoPessoa(e.nmLogradouro, 40)},
            {QStringLiteral("nrNumero"), cortadoPessoa(e.nrNumero, 15)},
            {QStringLiteral("dsComplemento"), cortadoPessoa(e.dsComplemento, 20)},
            {QStringLiteral("dsCep"), cortadoPessoa(SoDigitos(e.dsCep), 8)},
            {QStringLiteral("dsBairro"), cortadoPessoa(e.dsBairro, 30)},
            {QStringLiteral("dsCidade"), cortadoPessoa(e.dsCidade, 40)},
            {QStringLiteral("cdMunicipio"), exterior ? QStringLiteral("9999999") : cortadoPessoa(e.cdMunicipio, 10)},
            {QStringLiteral("dsUf"), cortadoPessoa(e.dsUf, 2)}};
}

// Returned as a map so that it can be merged with other Pessoa columns and written in the same
// UPDATE.
zv::db::Colunas TDAOPessoa::carimboAlteracao(const QSqlDatabase& db)
{
    return {{QStringLiteral("dtAlteracao"), zv::db::Relogio::agoraServidor(db).date()},
            {QStringLiteral("dsUsuario"), usuarioPessoa()}};
}

// Builds and runs an INSERT from a column map. Marker :v0 is the person's code and :v1 onwards are
// the map's values, so columns a and b give (cdPessoa, a, b) VALUES (:v0, :v1, :v2). The map must
// not contain cdPessoa, or the column would be named twice. Table and column names cannot be
// bound, so they pass through identificador.
void TDAOPessoa::insereLinha(const QSqlDatabase& db, const QString& tabela, int cdPessoa, const zv::db::Colunas& colunas)
{
    QStringList nomes{QStringLiteral("cdPessoa")}, marcas{QStringLiteral(":v0")};
    for (int i = 1; i <= colunas.size(); ++i)
        marcas << QStringLiteral(":v%1").arg(i);
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
        nomes << zv::db::identificador(it.key());
    zv::db::Consulta c(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(zv::db::identificador(tabela), nomes.join(QStringLiteral(", ")),
                                    marcas.join(QStringLiteral(", "))));
    c.param(QStringLiteral("v0"), cdPessoa);
    int i = 1;
    // Walks the map in the same order as the loop that collected the names; that is what pairs
    // each value with its column.
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it, ++i)
        c.param(QStringLiteral("v%1").arg(i), it.value());
    c.executa();
}

void TDAOPessoa::gravaFisicaJuridica(const QSqlDatabase& db, int cdPessoa, const QString& existir,
                                     const TDadosFisica& f, const TDadosJuridica& j, bool cortaLarguras)
{
    // Only an exact "J" selects P_Juridica; any other value, even an empty one, goes to P_Fisica,
    // the same rule as tabelaDocumentos.
    const bool juridica = existir == QLatin1String("J");
    // The registries' form replaces the rows; as given, a row left under the code makes the insert
    // fail and the caller keeps nothing.
    if (cortaLarguras) {
        // Both tables are cleared, not just the one about to be written, so a person whose kind
        // changed does not keep documents of the old kind.
        zv::db::executa(db, QStringLiteral("DELETE FROM P_Fisica WHERE cdPessoa = :CODIGO"), {{"CODIGO", cdPessoa}});
        zv::db::executa(db, QStringLiteral("DELETE FROM P_Juridica WHERE cdPessoa = :CODIGO"), {{"CODIGO", cdPessoa}});
        insereLinha(db, juridica ? QStringLiteral("P_Juridica") : QStringLiteral("P_Fisica"), cdPessoa,
                    juridica ? colunasJuridica(j) : colunasFisica(f));
        return;
    }
    // As given, texts are neither filtered nor cut. The birth date is the exception: it arrives as
    // text and still needs nascimentoPessoa, so a bad date throws in this form too.
    if (juridica)
        insereLinha(db, QStringLiteral("P_Juridica"), cdPessoa,
                    {{QStringLiteral("CGC"), j.CGC},
                     {QStringLiteral("dsInscricaoEstadual"), j.dsInscricaoEstadual},
                     {QStringLiteral("nmRazao"), j.nmRazao},
                     {QStringLiteral("nmContato"), j.nmContato},
                     {QStringLiteral("dsTelefContato"), j.dsTelefContato},
                     {QStringLiteral("dsRamalContato"), j.dsRamalContato}});
    else
        insereLinha(db, QStringLiteral("P_Fisica"), cdPessoa,
                    {{QStringLiteral("dsCpf"), f.dsCpf},
                     {QStringLiteral("dsIdentidade"), f.dsIdentidade},
                     {QStringLiteral("dtNascimento"), nascimentoPessoa(f.dtNascimento)},
                     {QStringLiteral("dsNaturalidade"), f.dsNaturalidade},
                     {QStringLiteral("dsInscricaoEstadual"), f.dsInscricaoEstadual}});
}

void TDAOPessoa::gravaEndereco(const QSqlDatabase& db, int cdPessoa, const TEnderecoPessoa& e, bool cortaLarguras)
{
    // A missing city code becomes a null of integer type, not 0.
    const auto cidade = e.cdCidade ? QVariant(*e.cdCidade) : QVariant(QMetaType(QMetaType::Int));
    zv::db::Colunas colunas;
    if (cortaLarguras) {
        // The normalised form replaces the person's address; the other form only inserts and
        // leaves any earlier row alone.
        zv::db::executa(db, QStringLiteral("DELETE FROM Endereco WHERE cdPessoa = :CDPESSOA"), {{"CDPESSOA", cdPessoa}});
        colunas = colunasEndereco(e);
    } else {
        colunas = {{QStringLiteral("nmLogradouro"), e.nmLogradouro}, {QStringLiteral("nrNumero"), e.nrNumero},
                   {QStringLiteral("dsComplemento"), e.dsComplemento}, {QStringLiteral("dsCep"), e.dsCep},
                   {QStringLiteral("dsBairro"), e.dsBairro},         {QStringLiteral("dsCidade"), e.dsCidade},
                   {QStringLiteral("cdMunicipio"), e.cdMunicipio},   {QStringLiteral("dsUf"), e.dsUf}};
    }
    // The address takes the person's own code as its cdEndereco, as alteraCopia also does when it
    // inserts a missing address. Both keys are added after the branches because the two forms need
    // them alike.
    colunas.insert(QStringLiteral("cdEndereco"), cdPessoa);
    colunas.insert(QStringLiteral("cdCidade"), cidade);
    insereLinha(db, QStringLiteral("Endereco"), cdPessoa, colunas);
}

// Adds a phone and removes none, so calling it again for the same person adds to the phones
// already stored.
void TDAOPessoa::insereTelefone(const QSqlDatabase& db, int cdPessoa, const TTelefonePessoa& t, bool cortaLarguras)
{
    if (!cortaLarguras) {
        TDaoTelefone::insere(db, cdPessoa, t);
        return;
    }
    // In the normalised form a phone left blank writes no row and is not an error; the form above
    // hands over even a blank one.
    if (t.vazio())
        return;
    // A fresh record receives just these four fields, so anything else in `t` stays behind; nrDDD
    // is copied uncut.
    TTelefonePessoa linha;
    linha.nmTelefone = cortadoPessoa(t.nmTelefone, 15);
    linha.dsRamal = cortadoPessoa(t.dsRamal, 4);
    linha.dsTelefone = cortadoPessoa(t.dsTelefone, 20);
    linha.nrDDD = t.nrDDD;
    TDaoTelefone::insere(db, cdPessoa, linha);
}

// Keeps the row and only marks it, so records that name the person still find it. The result is
// true when the statement reports at least one row affected.
bool TDAOPessoa::inativa(const QSqlDatabase& db, int cdPessoa)
{
    return zv::db::executa(db, QStringLiteral("UPDATE Pessoa SET dsAtivo = 'N' WHERE cdPessoa = :CODIGO"), {{"CODIGO", cdPessoa}}) > 0;
}

// Reverses inativa but drops the row count, so the caller does not learn when the code matches no
// person.
void TDAOPessoa::ativa(const QSqlDatabase& db, int cdPessoa)
{
    zv::db::executa(db, QStringLiteral("UPDATE Pessoa SET dsAtivo = 'S' WHERE cdPessoa = :cdPessoa"), {{"cdPessoa", cdPessoa}});
}

// Leaves the Pessoa row itself to apagaPessoa. It opens no transaction here, so a caller that
// needs these deletes to stand or fall together must hold one.
void TDAOPessoa::apagaDependentes(const QSqlDatabase& db, int cdPessoa)
{
    // Both kinds: a row of the other kind left by older data would outlive the person.
    zv::db::executa(db, QStringLiteral("DELETE FROM P_Juridica WHERE cdPessoa = :CDPESSOA"), {{"CDPESSOA", cdPessoa}});
    zv::db::executa(db, QStringLiteral("DELETE FROM P_Fisica WHERE cdPessoa = :CDPESSOA"), {{"CDPESSOA", cdPessoa}});
    zv::db::executa(db, QStringLiteral("DELETE FROM Endereco WHERE cdPessoa = :CDPESSOA"), {{"CDPESSOA", cdPessoa}});
    zv::db::executa(db, QStringLiteral("DELETE FROM Telefone WHERE cdPessoa = :CDPESSOA"), {{"CDPESSOA", cdPessoa}});
    TDAOEndereco::ExcluiEnderecosEntrega(db, cdPessoa);
}

// Does not remove the dependents; that is apagaDependentes' work. The reference check has to come
// before the DELETE, since afterwards there would be nothing left to protect.
bool TDAOPessoa::apagaPessoa(const QSqlDatabase& db, int cdPessoa, const QStringList& primeiro)
{
    // A person still named elsewhere (a launch, a customer's salesman, a product's supplier …) stays.
    zv::db::exigeSemReferencias(db, QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), cdPessoa}}, primeiro);
    // False means that no Pessoa row was deleted, as when the code does not exist.
    return zv::db::executa(db, QStringLiteral("DELETE FROM Pessoa WHERE cdPessoa = :CDPESSOA"), {{"CDPESSOA", cdPessoa}}) > 0;
}
