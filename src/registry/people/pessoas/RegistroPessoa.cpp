#include "people/pessoas/RegistroPessoa.h"

#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/core/LimiteNumero.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FuncoesTexto.h"
#include "frame/util/Validacao.h"

#include <algorithm>

namespace zv::cadastros::pessoas {

namespace {

// A percentage typed with the decimal comma ("1,50"); an empty field counts as 0.
double numero(const QString& valor)
{
    const QString t = valor.trimmed();
    return t.isEmpty() ? 0.0 : zv::Currency::deTexto(t).paraDouble();
}

// The commission percentage: never negative.
double comissao(const QString& valor)
{
    const double v = numero(valor);
    zv::exigeFaixa(v, QStringLiteral("Comissão (%)"), 0);
    return v;
}

QVariant data(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

// The birth date as the masked field gives it: null unless all ten characters are typed.
QVariant nascimento(const QString& valor)
{
    if (valor.size() != 10 || valor == QLatin1String("  /  /    "))
        return QVariant(QMetaType(QMetaType::QDate));
    const QDate d = QDate::fromString(valor, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw zv::Erro(QStringLiteral("Data de nascimento inválida: ") + valor);
    return d;
}

} // namespace

QString texto(const QString& valor, int largura)
{
    return valor.isEmpty() ? QStringLiteral("") : cortaCaracteres(valor, largura);
}

int codigoProposto(const QSqlDatabase& db)
{
    return zv::db::escalar(db, QStringLiteral("SELECT MAX(cdPessoa) AS UtCodigo FROM Pessoa")).toInt() + 1;
}

int novoCodigo(const QSqlDatabase& db)
{
    return int(zv::db::proximaChave(db, QStringLiteral("Pessoa"), QStringLiteral("cdPessoa")));
}

int novoCodigoTelefone(const QSqlDatabase& db)
{
    return int(zv::db::proximaChave(db, QStringLiteral("Telefone"), QStringLiteral("cdTelefone")));
}

QString digitos(const QString& texto)
{
    QString r;
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    return r;
}

bool documentoConfere(const QString& numero)
{
    const QString d = digitos(numero);
    if (d.isEmpty())
        return true;
    // The routine raises "Número inválido" for a base that is neither a CPF's nor a CNPJ's.
    const QString base = d.left(std::max<qsizetype>(0, d.size() - 2));
    return CalculaDigitosCPFCNPJ(base).right(2) == d.right(2);
}

QString usuarioAlteracao()
{
    return (EstadoLogin().cdUsuario + QLatin1Char(' ') + EstadoLogin().nmUsuario).left(15);
}

bool spedAtivo() { return EstadoLogin().campo_52 || EstadoLogin().campo_53; }

bool somenteInativa() { return EstadoLogin().SyncProdutoNuvem && !EstadoLogin().dsIPMaquinaVirtual.trimmed().isEmpty(); }

void inserePessoa(const QSqlDatabase& db, int cdPessoa, const QString& ser, const TDadosPessoa& d)
{
    zv::db::Consulta(db, QStringLiteral(
        "INSERT INTO Pessoa (cdPessoa, nmPessoa, dtCadastro, dsTipoRecebimento, dsAtivo, Ser, Existir, dsMemo, "
        "dsHomePage, dsEmail, dtAlteracao, dsUsuario, vlComissao, dsEmailNFe, dsIndIEDest, dsSUFRAMA) "
        "VALUES (:CDPESSOA, :NMPESSOA, :DTCADASTRO, :FORMA, :DSATIVO, :SER, :EXISTIR, :DSMEMO, :DSHOMEPAGE, "
        ":DSEMAIL, :DTALTERA, :DSUSUARIO, :COMISSAO, :DSEMAILNFE, :dsIndIEDest, :dsSUFRAMA)"))
        .executa({{"CDPESSOA", cdPessoa},
                  {"NMPESSOA", texto(d.nmPessoa, 40)},
                  {"DTCADASTRO", data(d.dtCadastro)},
                  {"FORMA", texto(d.dsTipoRecebimento, 20)},
                  {"DSATIVO", d.ativo ? QStringLiteral("S") : QStringLiteral("N")},
                  {"SER", ser},
                  {"EXISTIR", d.Existir},
                  {"DSMEMO", texto(d.dsMemo, 1 << 30)},
                  {"DSHOMEPAGE", texto(d.dsHomePage, 60)},
                  {"DSEMAIL", texto(d.dsEmail.toLower(), 60)},
                  {"DTALTERA", zv::db::Relogio::agoraServidor(db).date()},
                  {"DSUSUARIO", usuarioAlteracao()},
                  {"COMISSAO", comissao(d.vlComissao)},
                  {"DSEMAILNFE", texto(d.dsEmailNFe.toLower(), 60)},
                  {"dsIndIEDest", d.naoContribuinte ? 1 : 0},
                  {"dsSUFRAMA", texto(digitos(d.dsSUFRAMA), 9)}});
}

void alteraPessoa(const QSqlDatabase& db, int cdPessoa, const TDadosPessoa& d)
{
    // The user is cut as on creation: the lists read 15 characters.
    zv::db::Consulta(db, QStringLiteral(
        "UPDATE Pessoa SET dsAtivo = :DSATIVO, nmPessoa = :NMPESSOA, dtCadastro = :DTCADASTRO, dsEmail = :DSEMAIL, "
        "dsMemo = :DSMEMO, dtAlteracao = :dtAlteracao, dsUsuario = :dsUsuario, vlComissao = :COMISSAO, "
        "dsHomePage = :DSHOMEPAGE, Existir = :EXISTIR, dsTipoRecebimento = :FORMA, dsEmailNFe = :DSEMAILNFE, "
        "dsIndIEDest = :dsIndIEDest, dsSUFRAMA = :dsSUFRAMA WHERE cdPessoa = :CDPESSOA"))
        .executa({{"DSATIVO", d.ativo ? QStringLiteral("S") : QStringLiteral("N")},
                  {"NMPESSOA", texto(d.nmPessoa, 40)},
                  {"DTCADASTRO", data(d.dtCadastro)},
                  {"DSEMAIL", texto(d.dsEmail.toLower(), 60)},
                  {"DSMEMO", texto(d.dsMemo, 1 << 30)},
                  {"dtAlteracao", zv::db::Relogio::agoraServidor(db).date()},
                  {"dsUsuario", usuarioAlteracao()},
                  {"COMISSAO", comissao(d.vlComissao)},
                  {"DSHOMEPAGE", texto(d.dsHomePage, 60)},
                  {"EXISTIR", d.Existir},
                  {"FORMA", texto(d.dsTipoRecebimento, 20)},
                  {"DSEMAILNFE", texto(d.dsEmailNFe.toLower(), 60)},
                  {"dsIndIEDest", d.naoContribuinte ? 1 : 0},
                  {"dsSUFRAMA", texto(digitos(d.dsSUFRAMA), 9)},
                  {"CDPESSOA", cdPessoa}});
}

void gravaFisicaJuridica(const QSqlDatabase& db, int cdPessoa, const QString& existir, const TDadosFisica& f,
                         const TDadosJuridica& j)
{
    zv::db::executa(db, QStringLiteral("DELETE FROM P_Fisica WHERE cdPessoa = :CODIGO"), {{"CODIGO", cdPessoa}});
    zv::db::executa(db, QStringLiteral("DELETE FROM P_Juridica WHERE cdPessoa = :CODIGO"), {{"CODIGO", cdPessoa}});
    if (existir == QLatin1String("J")) {
        zv::db::Consulta(db, QStringLiteral(
            "INSERT INTO P_Juridica (cdPessoa, CGC, dsInscricaoEstadual, nmRazao, nmContato, dsTelefContato, dsRamalContato) "
            "VALUES (:CDPESSOA, :CGC, :DSINSCRICAOESTADUAL, :NMRAZAO, :NMCONTATO, :DSTELEFONECONTATO, :DSRAMALCONTATO)"))
            .executa({{"CDPESSOA", cdPessoa},
                      {"CGC", texto(digitos(j.CGC), 14)},
                      {"DSINSCRICAOESTADUAL", texto(j.dsInscricaoEstadual.trimmed(), 14)},
                      {"NMRAZAO", texto(j.nmRazao, 100)},
                      {"NMCONTATO", texto(j.nmContato, 35)},
                      {"DSTELEFONECONTATO", texto(j.dsTelefContato, 15)},
                      {"DSRAMALCONTATO", texto(j.dsRamalContato, 4)}});
    } else {
        zv::db::Consulta(db, QStringLiteral(
            "INSERT INTO P_Fisica (cdPessoa, dsCpf, dsIdentidade, dtNascimento, dsNaturalidade, dsInscricaoEstadual) "
            "VALUES (:CDPESSOA, :DSCPF, :DSIDENTIDADE, :DTNASCIMENTO, :DSNATURALIDADE, :DSINSCRICAOESTADUAL)"))
            .executa({{"CDPESSOA", cdPessoa},
                      {"DSCPF", texto(digitos(f.dsCpf), 11)},
                      {"DSIDENTIDADE", texto(f.dsIdentidade, 20)},
                      {"DTNASCIMENTO", nascimento(f.dtNascimento)},
                      {"DSNATURALIDADE", texto(f.dsNaturalidade, 35)},
                      {"DSINSCRICAOESTADUAL", texto(f.dsInscricaoEstadual.trimmed(), 14)}});
    }
}

void gravaEndereco(const QSqlDatabase& db, int cdPessoa, const TEnderecoPessoa& e)
{
    const bool exterior = e.dsUf == QLatin1String("EX");
    zv::db::executa(db, QStringLiteral("DELETE FROM Endereco WHERE cdPessoa = :CDPESSOA"), {{"CDPESSOA", cdPessoa}});
    zv::db::Consulta(db, QStringLiteral(
        "INSERT INTO Endereco (cdPessoa, nmLogradouro, cdEndereco, dsComplemento, dsCep, dsBairro, dsCidade, "
        "cdMunicipio, dsUf, nrNumero) VALUES (:CDPESSOA, :NMLOGRADOURO, :CDENDERECO, :DSCOMPLEMENTO, :DSCEP, "
        ":DSBAIRRO, :DSCIDADE, :CDMUNICIPIO, :DSUF, :NRNUMERO)"))
        .executa({{"CDPESSOA", cdPessoa},
                  {"NMLOGRADOURO", texto(e.nmLogradouro, 40)},
                  {"CDENDERECO", cdPessoa},
                  {"DSCOMPLEMENTO", texto(e.dsComplemento, 20)},
                  {"DSCEP", texto(digitos(e.dsCep), 8)},
                  {"DSBAIRRO", texto(e.dsBairro, 30)},
                  {"DSCIDADE", texto(e.dsCidade, 40)},
                  {"CDMUNICIPIO", exterior ? QStringLiteral("9999999") : texto(e.cdMunicipio, 10)},
                  {"DSUF", texto(e.dsUf, 2)},
                  {"NRNUMERO", texto(e.nrNumero, 15)}});
}

void insereTelefone(const QSqlDatabase& db, int cdPessoa, const TTelefonePessoa& t)
{
    if (t.vazio())
        return;
    zv::db::Consulta(db, QStringLiteral(
        "INSERT INTO Telefone (nmTelefone, dsRamal, dsTelefone, cdPessoa, cdTelefone) "
        "VALUES (:NMTELEFONE, :DSRAMAL, :DSTELEFONE, :CDPESSOA, :CDTELEFONE)"))
        .executa({{"NMTELEFONE", texto(t.nmTelefone, 15)},
                  {"DSRAMAL", texto(t.dsRamal, 4)},
                  {"DSTELEFONE", texto(t.dsTelefone, 20)},
                  {"CDPESSOA", cdPessoa},
                  {"CDTELEFONE", novoCodigoTelefone(db)}});
}

std::optional<TPessoaEncontrada> documentoDuplicado(const QSqlDatabase& db, const QString& ser,
                                                    const QString& existir, const QString& numero, int cdPessoa)
{
    const QString d = digitos(numero);
    if (d.isEmpty())
        return std::nullopt;
    const bool juridica = existir == QLatin1String("J");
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
    return !zv::db::escalar(db, QStringLiteral("SELECT 1 FROM Lancto WHERE cdPessoa = :CDPESSOA LIMIT 1"),
                            {{"CDPESSOA", cdPessoa}}).isNull();
}

void inativa(const QSqlDatabase& db, int cdPessoa)
{
    zv::db::executa(db, QStringLiteral("UPDATE Pessoa SET dsAtivo = 'N' WHERE cdPessoa = :CODIGO"), {{"CODIGO", cdPessoa}});
}

void apagaDependentes(const QSqlDatabase& db, int cdPessoa, const QString& /*existir*/)
{
    // Both kinds: a row of the other kind left by older data would outlive the person.
    zv::db::executa(db, QStringLiteral("DELETE FROM P_Juridica WHERE cdPessoa = :CDPESSOA"), {{"CDPESSOA", cdPessoa}});
    zv::db::executa(db, QStringLiteral("DELETE FROM P_Fisica WHERE cdPessoa = :CDPESSOA"), {{"CDPESSOA", cdPessoa}});
    zv::db::executa(db, QStringLiteral("DELETE FROM Endereco WHERE cdPessoa = :CDPESSOA"), {{"CDPESSOA", cdPessoa}});
    zv::db::executa(db, QStringLiteral("DELETE FROM Telefone WHERE cdPessoa = :CDPESSOA"), {{"CDPESSOA", cdPessoa}});
    zv::db::executa(db, QStringLiteral("DELETE FROM PESSOA_ALT_SPED WHERE cdPessoa = :CDPESSOA"), {{"CDPESSOA", cdPessoa}});
}

void apagaPessoa(const QSqlDatabase& db, int cdPessoa)
{
    zv::db::executa(db, QStringLiteral("DELETE FROM Pessoa WHERE cdPessoa = :CDPESSOA"), {{"CDPESSOA", cdPessoa}});
}

void gravaHistoricoSped(const QSqlDatabase& db, int cdPessoa, const TValoresSped& antes, const TValoresSped& depois,
                        const QDate& dia)
{
    // The state registration is compared on the screen but never reported.
    const struct {
        const char* campo;
        const QString TValoresSped::*valor;
    } campos[] = {{"03", &TValoresSped::nome},        {"05", &TValoresSped::cnpj},       {"06", &TValoresSped::cpf},
                  {"08", &TValoresSped::cdMunicipio}, {"10", &TValoresSped::logradouro}, {"11", &TValoresSped::numero},
                  {"12", &TValoresSped::complemento}, {"13", &TValoresSped::bairro}};
    for (const auto& c : campos) {
        const QString& anterior = antes.*c.valor;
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
    return {pessoa.nmPessoa,
            ehJuridica() ? pessoas::digitos(juridica.CGC) : QString(),
            ehJuridica() ? QString() : pessoas::digitos(fisica.dsCpf),
            ehJuridica() ? juridica.dsInscricaoEstadual : fisica.dsInscricaoEstadual,
            endereco.dsUf == QLatin1String("EX") ? QStringLiteral("9999999") : endereco.cdMunicipio,
            endereco.nmLogradouro,
            endereco.nrNumero,
            endereco.dsComplemento,
            endereco.dsBairro};
}

} // namespace zv::cadastros
