#include "domain/cartao/DAOAdmCartao.h"

#include "domain/pessoas/DAOPessoa.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"

using zv::dominio::TDadosAdmCartao;
using zv::dominio::TDadosPessoa;
using zv::dominio::TEnderecoAdmCartao;
using zv::dominio::TEnderecoPessoa;
using zv::dominio::TItemCartao;

namespace {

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

QString textoLidoAdm(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

QVariantMap valoresEnderecoAdm(int cdPessoa, const TEnderecoPessoa& e)
{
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
    TDAOPessoa::grava(db, TDAOPessoa::Escrita::JuridicaAdmCartao,
                      {{QStringLiteral("CDPESSOA"), adm.cdPessoa},
                       {QStringLiteral("CGC"), cortadoAdm(SoDigitos(adm.CGC), 14)},
                       {QStringLiteral("NMRAZAO"), cortadoAdm(adm.nmRazao.trimmed(), 60)}});
}

void gravaPrioridadeAdm(const QSqlDatabase& db, int cdPessoa, int prioridade)
{
    zv::db::executa(db, QStringLiteral("INSERT INTO admCartao (cdPessoa, Prioridade) VALUES (:CODIGO, :PRIORIDADE) "
                                       "ON CONFLICT (cdPessoa) DO UPDATE SET Prioridade = excluded.Prioridade"),
                    {{"CODIGO", cdPessoa}, {"PRIORIDADE", prioridade}});
}

} // namespace

QList<TItemCartao> TDAOAdmCartao::administradoras(const QSqlDatabase& db)
{
    return itensAdm(db, QStringLiteral("SELECT P.cdPessoa, P.nmPessoa FROM Pessoa P WHERE P.Ser = 'A' ORDER BY P.nmPessoa, P.cdPessoa"));
}

QList<TItemCartao> TDAOAdmCartao::administradorasAtivas(const QSqlDatabase& db)
{
    return itensAdm(db, QStringLiteral("SELECT P.cdPessoa, P.nmPessoa FROM admCartao A INNER JOIN Pessoa P ON A.cdPessoa = P.cdPessoa "
                                       "WHERE P.dsAtivo = 'S' ORDER BY A.Prioridade, P.nmPessoa DESC, P.cdPessoa"));
}

std::optional<int> TDAOAdmCartao::prioridade(const QSqlDatabase& db, int cdPessoa)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT COALESCE(Prioridade, 0) FROM admCartao WHERE cdPessoa = :CODIGO"));
    q.executa({{"CODIGO", cdPessoa}});
    if (!q.proxima())
        return std::nullopt;
    return q.valor(0).toInt();
}

std::optional<TEnderecoAdmCartao> TDAOAdmCartao::endereco(const QSqlDatabase& db, int cdPessoa)
{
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
    a.pessoa.Existir = QStringLiteral("J");
    a.pessoa.dtCadastro = zv::db::momentoDe(q.valor(1)).date();
    a.pessoa.ativo = q.valor(2).toString() == QLatin1String("S");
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
    nova.cdPessoa = TDAOPessoa::novoCodigo(db);
    TDadosPessoa pessoa = adm.pessoa;
    pessoa.Existir = QStringLiteral("J");
    TDAOPessoa::inserePessoa(db, nova.cdPessoa, QStringLiteral("A"), pessoa);
    gravaJuridicaAdm(db, nova);
    gravaPrioridadeAdm(db, nova.cdPessoa, adm.prioridade);
    TDAOPessoa::grava(db, TDAOPessoa::Escrita::EnderecoAdmCartao, valoresEnderecoAdm(nova.cdPessoa, adm.endereco));
    TDAOPessoa::insereTelefone(db, nova.cdPessoa, adm.telefone);
    t.confirma();
    return nova.cdPessoa;
}

void TDAOAdmCartao::altera(const QSqlDatabase& db, const TDadosAdmCartao& adm)
{
    zv::db::Transacao t(db);
    const TDadosPessoa& p = adm.pessoa;
    const QString usuario = (EstadoLogin().cdUsuario + QLatin1Char(' ') + EstadoLogin().nmUsuario).left(15);
    TDAOPessoa::grava(db, TDAOPessoa::Escrita::PessoaAdmCartao,
                      {{QStringLiteral("DSATIVO"), p.ativo ? QStringLiteral("S") : QStringLiteral("N")},
                       {QStringLiteral("NMPESSOA"), cortadoAdm(p.nmPessoa.trimmed(), 40)},
                       {QStringLiteral("DTCADASTRO"), p.dtCadastro.isValid() ? QVariant(p.dtCadastro)
                                                                              : QVariant(QMetaType(QMetaType::QDate))},
                       {QStringLiteral("DSEMAIL"), cortadoAdm(p.dsEmail.trimmed().toLower(), 60)},
                       {QStringLiteral("DSMEMO"), p.dsMemo},
                       {QStringLiteral("DTALTERACAO"), zv::db::Relogio::agoraServidor(db).date()},
                       {QStringLiteral("DSUSUARIO"), usuario},
                       {QStringLiteral("DSHOMEPAGE"), cortadoAdm(p.dsHomePage.trimmed(), 60)},
                       {QStringLiteral("CDPESSOA"), adm.cdPessoa}});
    if (zv::db::escalar(db, QStringLiteral("SELECT cdPessoa FROM Pessoa WHERE cdPessoa = :CODIGO AND Ser = 'A'"),
                        {{"CODIGO", adm.cdPessoa}})
            .isNull())
        throw zv::Erro(QStringLiteral("Administradora de cartão não encontrada: %1").arg(adm.cdPessoa));
    gravaJuridicaAdm(db, adm);
    TDAOPessoa::grava(db, TDAOPessoa::Escrita::EnderecoAdmCartao, valoresEnderecoAdm(adm.cdPessoa, adm.endereco));
    gravaPrioridadeAdm(db, adm.cdPessoa, adm.prioridade);
    t.confirma();
}

void TDAOAdmCartao::exclui(const QSqlDatabase& db, int cdPessoa)
{
    zv::db::Transacao t(db);
    TDAOPessoa::apagaDependentes(db, cdPessoa);
    zv::db::executa(db, QStringLiteral("DELETE FROM admCartao WHERE cdPessoa = :CODIGO"), {{"CODIGO", cdPessoa}});
    TDAOPessoa::apagaPessoa(db, cdPessoa);
    t.confirma();
}
