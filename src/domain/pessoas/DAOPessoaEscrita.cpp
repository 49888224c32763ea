#include "domain/pessoas/DAOPessoa.h"

#include "domain/pessoas/DaoTelefone.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/core/LimiteNumero.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"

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
    const double v = t.isEmpty() ? 0.0 : zv::Currency::deTexto(t).paraDouble();
    zv::exigeFaixa(v, QStringLiteral("Comissão (%)"), 0);
    return v;
}

QVariant dataPessoa(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

// The birth date as the masked field gives it: null unless all ten characters are typed.
QVariant nascimentoPessoa(const QString& valor)
{
    if (valor.size() != 10 || valor == QLatin1String("  /  /    "))
        return QVariant(QMetaType(QMetaType::QDate));
    const QDate d = QDate::fromString(valor, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw zv::Erro(QStringLiteral("Data de nascimento inválida: ") + valor);
    return d;
}

// "<user code> <login name>" of the logged-in user, cut to 15 characters (the width the lists read).
QString usuarioPessoa() { return (EstadoLogin().cdUsuario + QLatin1Char(' ') + EstadoLogin().nmUsuario).left(15); }

} // namespace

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
    const int codigo = novoCodigo(db);
    inserePessoa(db, codigo, nova);
    gravaFisicaJuridica(db, codigo, nova.pessoa.Existir, nova.fisica, nova.juridica, nova.cortaLarguras);
    if (nova.comEndereco)
        gravaEndereco(db, codigo, nova.endereco, nova.cortaLarguras);
    for (const TTelefonePessoa& telefone : nova.telefones)
        insereTelefone(db, codigo, telefone, nova.cortaLarguras);
    t.confirma();
    return codigo;
}

void TDAOPessoa::inserePessoa(const QSqlDatabase& db, int cdPessoa, const QString& ser, const TDadosPessoa& d)
{
    TNovaPessoa nova;
    nova.ser = ser;
    nova.pessoa = d;
    inserePessoa(db, cdPessoa, nova);
}

void TDAOPessoa::inserePessoa(const QSqlDatabase& db, int cdPessoa, const TNovaPessoa& n)
{
    const TDadosPessoa& d = n.pessoa;
    const bool corta = n.cortaLarguras;
    const auto textoCortado = [corta](const QString& valor, int largura) -> QVariant {
        return corta ? cortadoPessoa(valor, largura) : valor;
    };
    const QDate hoje = zv::db::Relogio::agoraServidor(db).date();
    const auto opcional = [](const auto& valor) { return valor ? QVariant(*valor) : QVariant(); };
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

void TDAOPessoa::alteraPessoa(const QSqlDatabase& db, int cdPessoa, const TDadosPessoa& d)
{
    // The user is cut as on creation: the lists read 15 characters.
    zv::db::Consulta(db, QStringLiteral(
        "UPDATE Pessoa SET dsAtivo = :DSATIVO, nmPessoa = :NMPESSOA, dtCadastro = :DTCADASTRO, dsEmail = :DSEMAIL, "
        "dsMemo = :DSMEMO, dtAlteracao = :dtAlteracao, dsUsuario = :dsUsuario, vlComissao = :COMISSAO, "
        "dsHomePage = :DSHOMEPAGE, Existir = :EXISTIR, dsTipoRecebimento = :FORMA, dsEmailNFe = :DSEMAILNFE, "
        "dsIndIEDest = :dsIndIEDest, dsSUFRAMA = :dsSUFRAMA WHERE cdPessoa = :CDPESSOA"))
        .executa({{"DSATIVO", d.ativo ? QStringLiteral("S") : QStringLiteral("N")},
                  {"NMPESSOA", cortadoPessoa(d.nmPessoa, 40)},
                  {"DTCADASTRO", dataPessoa(d.dtCadastro)},
                  {"DSEMAIL", cortadoPessoa(d.dsEmail.toLower(), 60)},
                  {"DSMEMO", cortadoPessoa(d.dsMemo, 1 << 30)},
                  {"dtAlteracao", zv::db::Relogio::agoraServidor(db).date()},
                  {"dsUsuario", usuarioPessoa()},
                  {"COMISSAO", comissaoPessoa(d.vlComissao)},
                  {"DSHOMEPAGE", cortadoPessoa(d.dsHomePage, 60)},
                  {"EXISTIR", d.Existir},
                  {"FORMA", cortadoPessoa(d.dsTipoRecebimento, 20)},
                  {"DSEMAILNFE", cortadoPessoa(d.dsEmailNFe.toLower(), 60)},
                  {"dsIndIEDest", d.naoContribuinte ? 1 : 0},
                  {"dsSUFRAMA", cortadoPessoa(SoDigitos(d.dsSUFRAMA), 9)},
                  {"CDPESSOA", cdPessoa}});
}

void TDAOPessoa::gravaFisicaJuridica(const QSqlDatabase& db, int cdPessoa, const QString& existir,
                                     const TDadosFisica& f, const TDadosJuridica& j, bool cortaLarguras)
{
    const auto texto = [cortaLarguras](const QString& valor, int largura) -> QVariant {
        return cortaLarguras ? cortadoPessoa(valor, largura) : valor;
    };
    // The documents as digits and the registrations trimmed in the registries' form only.
    const auto digitos = [cortaLarguras](const QString& valor) { return cortaLarguras ? SoDigitos(valor) : valor; };
    const auto aparado = [cortaLarguras](const QString& valor) { return cortaLarguras ? valor.trimmed() : valor; };
    // The registries' form replaces the rows; as given, a row left under the code makes the insert
    // fail and the caller keeps nothing.
    if (cortaLarguras) {
        zv::db::executa(db, QStringLiteral("DELETE FROM P_Fisica WHERE cdPessoa = :CODIGO"), {{"CODIGO", cdPessoa}});
        zv::db::executa(db, QStringLiteral("DELETE FROM P_Juridica WHERE cdPessoa = :CODIGO"), {{"CODIGO", cdPessoa}});
    }
    if (existir == QLatin1String("J")) {
        zv::db::Consulta(db, QStringLiteral(
            "INSERT INTO P_Juridica (cdPessoa, CGC, dsInscricaoEstadual, nmRazao, nmContato, dsTelefContato, dsRamalContato) "
            "VALUES (:CDPESSOA, :CGC, :DSINSCRICAOESTADUAL, :NMRAZAO, :NMCONTATO, :DSTELEFONECONTATO, :DSRAMALCONTATO)"))
            .executa({{"CDPESSOA", cdPessoa},
                      {"CGC", texto(digitos(j.CGC), 14)},
                      {"DSINSCRICAOESTADUAL", texto(aparado(j.dsInscricaoEstadual), 14)},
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
                      {"DTNASCIMENTO", nascimentoPessoa(f.dtNascimento)},
                      {"DSNATURALIDADE", texto(f.dsNaturalidade, 35)},
                      {"DSINSCRICAOESTADUAL", texto(aparado(f.dsInscricaoEstadual), 14)}});
    }
}

void TDAOPessoa::gravaEndereco(const QSqlDatabase& db, int cdPessoa, const TEnderecoPessoa& e, bool cortaLarguras)
{
    const auto texto = [cortaLarguras](const QString& valor, int largura) -> QVariant {
        return cortaLarguras ? cortadoPessoa(valor, largura) : valor;
    };
    const bool exterior = cortaLarguras && e.dsUf == QLatin1String("EX");
    if (cortaLarguras)
        zv::db::executa(db, QStringLiteral("DELETE FROM Endereco WHERE cdPessoa = :CDPESSOA"), {{"CDPESSOA", cdPessoa}});
    zv::db::Consulta(db, QStringLiteral(
        "INSERT INTO Endereco (cdPessoa, nmLogradouro, cdEndereco, dsComplemento, dsCep, dsBairro, dsCidade, "
        "cdMunicipio, dsUf, nrNumero, cdCidade) VALUES (:CDPESSOA, :NMLOGRADOURO, :CDENDERECO, :DSCOMPLEMENTO, :DSCEP, "
        ":DSBAIRRO, :DSCIDADE, :CDMUNICIPIO, :DSUF, :NRNUMERO, :CDCIDADE)"))
        .executa({{"CDPESSOA", cdPessoa},
                  {"NMLOGRADOURO", texto(e.nmLogradouro, 40)},
                  {"CDENDERECO", cdPessoa},
                  {"DSCOMPLEMENTO", texto(e.dsComplemento, 20)},
                  {"DSCEP", cortaLarguras ? QVariant(cortadoPessoa(SoDigitos(e.dsCep), 8)) : QVariant(e.dsCep)},
                  {"DSBAIRRO", texto(e.dsBairro, 30)},
                  {"DSCIDADE", texto(e.dsCidade, 40)},
                  {"CDMUNICIPIO", exterior ? QVariant(QStringLiteral("9999999")) : texto(e.cdMunicipio, 10)},
                  {"DSUF", texto(e.dsUf, 2)},
                  {"NRNUMERO", texto(e.nrNumero, 15)},
                  {"CDCIDADE", e.cdCidade ? QVariant(*e.cdCidade) : QVariant(QMetaType(QMetaType::Int))}});
}

void TDAOPessoa::insereTelefone(const QSqlDatabase& db, int cdPessoa, const TTelefonePessoa& t, bool cortaLarguras)
{
    if (!cortaLarguras) {
        TDaoTelefone::insere(db, cdPessoa, t);
        return;
    }
    if (t.vazio())
        return;
    TTelefonePessoa linha;
    linha.nmTelefone = cortadoPessoa(t.nmTelefone, 15);
    linha.dsRamal = cortadoPessoa(t.dsRamal, 4);
    linha.dsTelefone = cortadoPessoa(t.dsTelefone, 20);
    linha.nrDDD = t.nrDDD;
    TDaoTelefone::insere(db, cdPessoa, linha);
}

void TDAOPessoa::inativa(const QSqlDatabase& db, int cdPessoa)
{
    zv::db::executa(db, QStringLiteral("UPDATE Pessoa SET dsAtivo = 'N' WHERE cdPessoa = :CODIGO"), {{"CODIGO", cdPessoa}});
}

void TDAOPessoa::ativa(const QSqlDatabase& db, int cdPessoa)
{
    zv::db::executa(db, QStringLiteral("UPDATE Pessoa SET dsAtivo = 'S' WHERE cdPessoa = :cdPessoa"), {{"cdPessoa", cdPessoa}});
}

void TDAOPessoa::apagaDependentes(const QSqlDatabase& db, int cdPessoa)
{
    // Both kinds: a row of the other kind left by older data would outlive the person.
    zv::db::executa(db, QStringLiteral("DELETE FROM P_Juridica WHERE cdPessoa = :CDPESSOA"), {{"CDPESSOA", cdPessoa}});
    zv::db::executa(db, QStringLiteral("DELETE FROM P_Fisica WHERE cdPessoa = :CDPESSOA"), {{"CDPESSOA", cdPessoa}});
    zv::db::executa(db, QStringLiteral("DELETE FROM Endereco WHERE cdPessoa = :CDPESSOA"), {{"CDPESSOA", cdPessoa}});
    zv::db::executa(db, QStringLiteral("DELETE FROM Telefone WHERE cdPessoa = :CDPESSOA"), {{"CDPESSOA", cdPessoa}});
}

void TDAOPessoa::apagaPessoa(const QSqlDatabase& db, int cdPessoa)
{
    zv::db::executa(db, QStringLiteral("DELETE FROM Pessoa WHERE cdPessoa = :CDPESSOA"), {{"CDPESSOA", cdPessoa}});
}
