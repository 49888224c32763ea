#include "cash/cartoes/GravacaoCartao.h"

#include "domain/cartao/DAOAdmCartao.h"
#include "domain/cartao/DAOCartao.h"
#include "frame/data/Conexoes.h"
#include "frame/data/LogEventos.h"
#include "frame/session/EstadoLogin.h"
#include "people/pessoas/RegistroPessoa.h"
#include "platform/core/Erro.h"
#include "platform/db/Transacao.h"

using zv::dominio::TDadosAdmCartao;
using zv::dominio::TDadosCartao;
using zv::dominio::TParcelamentoCartao;

namespace zv::caixa::cartoes {

namespace {

void registraEventoCartao(const QSqlDatabase& db, const QString& evento, int codigo)
{
    LogEventos::registra(evento, QString::number(codigo), {}, zv::Currency(), EstadoLogin().codigoUsuario(),
                         QStringLiteral("1"), {}, db);
}

} // namespace

std::optional<zv::Currency> leTaxa(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return zv::Currency();
    return zv::leMoedaTexto(texto);
}

QString formataTaxa(zv::Currency taxa) { return taxa.formata(2, false); }

QList<zv::Currency> taxasDaGrade(const QStringList& celulas)
{
    QList<zv::Currency> taxas(24);
    for (qsizetype i = 0; i < taxas.size() && i < celulas.size(); ++i) {
        const std::optional<zv::Currency> t = leTaxa(celulas.at(i));
        taxas[i] = t && *t > zv::Currency() ? *t : zv::Currency();
    }
    return taxas;
}

bool cnpjConfere(const QString& cnpj)
{
    const QString d = zv::cadastros::pessoas::digitos(cnpj);
    if (d.isEmpty())
        return true;
    return d.size() == 14 && zv::cadastros::pessoas::documentoConfere(d);
}

int incluiCartao(const TDadosCartao& cartao)
{
    const QSqlDatabase db = ConexaoAtual();
    int codigo = 0;
    zv::db::comRetentativa(db, [&] {
        zv::db::Transacao t(db);
        codigo = TDAOCartao::insere(db, cartao);
        registraEventoCartao(db, QStringLiteral("Inclusão de cartão de crédito"), codigo);
        t.confirma();
    });
    return codigo;
}

void alteraCartao(const TDadosCartao& cartao)
{
    const QSqlDatabase db = ConexaoAtual();
    zv::db::Transacao t(db);
    TDAOCartao::altera(db, cartao);
    registraEventoCartao(db, QStringLiteral("Alteração de cartão de crédito"), cartao.cdPessoa);
    t.confirma();
}

QString motivoNaoExcluiCartao(int cdCartao)
{
    if (TDAOCartao::temLancamentos(ConexaoAtual(), cdCartao))
        return QStringLiteral("Este cartão está vinculado a um ou mais lançamento, portanto, não poderá ser excluído!");
    if (TDAOCartao::ehPadraoDoSistema(cdCartao))
        return QStringLiteral("Este cartão é default do sistema e não poderá ser excluído!");
    return {};
}

void excluiCartao(int cdCartao)
{
    const QSqlDatabase db = ConexaoAtual();
    zv::db::Transacao t(db);
    TDAOCartao::exclui(db, cdCartao);
    registraEventoCartao(db, QStringLiteral("Exclusão de cartão de crédito"), cdCartao);
    t.confirma();
}

void gravaTaxasCartao(int cdCartao, TParcelamentoCartao tabela, const QList<zv::Currency>& taxas)
{
    const QSqlDatabase db = ConexaoAtual();
    zv::db::Transacao t(db);
    TDAOCartao::gravaTaxasPorParcela(db, cdCartao, tabela, taxas);
    registraEventoCartao(db, QStringLiteral("Alteração das taxas do Cartaode crédito"), cdCartao);
    t.confirma();
}

int incluiAdministradora(const TDadosAdmCartao& adm)
{
    const QSqlDatabase db = ConexaoAtual();
    int codigo = 0;
    zv::db::comRetentativa(db, [&] {
        zv::db::Transacao t(db);
        codigo = TDAOAdmCartao::insere(db, adm);
        registraEventoCartao(db, QStringLiteral("Cadastro de administradora de cartão de crédito"), codigo);
        t.confirma();
    });
    return codigo;
}

void alteraAdministradora(const TDadosAdmCartao& adm)
{
    const QSqlDatabase db = ConexaoAtual();
    zv::db::Transacao t(db);
    TDAOAdmCartao::altera(db, adm);
    registraEventoCartao(db, QStringLiteral("Alteração de administradora de cartão de crédito"), adm.cdPessoa);
    t.confirma();
}

void excluiAdministradora(int cdPessoa)
{
    const QSqlDatabase db = ConexaoAtual();
    zv::db::Transacao t(db);
    // Checked again inside the transaction: a brand saved meanwhile on another workstation keeps it.
    if (TDAOCartao::administradoraEmUso(db, cdPessoa))
        throw zv::Erro(QStringLiteral("Essa administradora não poderá ser excluída porque está relacionada a pelo menos um "
                                      "cartão de crédito."));
    TDAOAdmCartao::exclui(db, cdPessoa);
    registraEventoCartao(db, QStringLiteral("Exclusão de administradora de cartão."), cdPessoa);
    t.confirma();
}

std::optional<QString> administradoraComCnpj(const QString& cnpj, int cdPessoa)
{
    const auto outra = zv::cadastros::pessoas::documentoDuplicado(ConexaoAtual(), QStringLiteral("A"), QStringLiteral("J"),
                                                                 cnpj, cdPessoa);
    if (!outra)
        return std::nullopt;
    return QString::number(outra->cdPessoa) + QStringLiteral(" - ") + outra->nmPessoa;
}

} // namespace zv::caixa::cartoes
