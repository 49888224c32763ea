#include "products/classificacoes/RegistroSubGrupo.h"

#include "domain/classificacao/NEGGrupo.h"
#include "frame/data/Conexoes.h"
#include "frame/data/LogEventos.h"
#include "frame/session/EstadoLogin.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

namespace zv::cadprodutos::RegistroSubGrupo {

namespace {

void evento(const QString& texto, int cdSubGrupo)
{
    LogEventos::registra(texto, QString::number(cdSubGrupo), QString(), {}, EstadoLogin().codigoUsuario(),
                         QStringLiteral("7"), QString(), ConexaoAtual());
}

void grava(const QString& sql, const DadosSubGrupo& s)
{
    zv::db::executa(ConexaoAtual(), sql,
                    {{"CDSUBGRUPO", s.cdSubGrupo},
                     {"SUBGRUPO", s.nmSubGrupo},
                     {"GRUPO", s.cdGrupo},
                     {"COMISSAO", s.vlComissao},
                     {"dsAtivoVORNComanda", s.dsAtivoVORNComanda ? 1 : 0},
                     {"ATIVOAPP", s.AtivoApp ? 1 : 0}});
}

} // namespace

int proximoCodigo()
{
    return zv::db::escalar(ConexaoAtual(), QStringLiteral("SELECT COALESCE(MAX(cdSubGrupo), 0) + 1 FROM SubGrupo")).toInt();
}

int insere(const DadosSubGrupo& subgrupo, bool ativarGrupo)
{
    const QSqlDatabase db = ConexaoAtual();
    zv::db::Transacao t(db);
    if (ativarGrupo)
        TNEGGrupo::ativarNoVornComanda(subgrupo.cdGrupo);
    DadosSubGrupo s = subgrupo;
    s.cdSubGrupo = int(zv::db::proximaChave(db, QStringLiteral("SubGrupo"), QStringLiteral("cdSubGrupo")));
    grava(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo, vlComissao, dsAtivoVORNComanda, AtivoApp) "
                         "VALUES (:CDSUBGRUPO, :SUBGRUPO, :GRUPO, :COMISSAO, :dsAtivoVORNComanda, :ATIVOAPP)"),
          s);
    evento(QStringLiteral("Inclusão de Subgrupo"), s.cdSubGrupo);
    t.confirma();
    return s.cdSubGrupo;
}

void altera(const DadosSubGrupo& s, int grupoAnterior, bool ativarGrupo)
{
    const QSqlDatabase db = ConexaoAtual();
    zv::db::Transacao t(db);
    if (ativarGrupo)
        TNEGGrupo::ativarNoVornComanda(s.cdGrupo);
    grava(QStringLiteral("UPDATE SubGrupo SET nmSubGrupo = :SUBGRUPO, AtivoApp = :ATIVOAPP, cdGrupo = :GRUPO, "
                         "vlComissao = :COMISSAO, dsAtivoVORNComanda = :dsAtivoVORNComanda WHERE cdSubGrupo = :CDSUBGRUPO"),
          s);
    if (grupoAnterior != 0 && grupoAnterior != s.cdGrupo)
        zv::db::executa(db,
                        QStringLiteral("UPDATE Produto SET cdGrupo = :GRUPO WHERE cdGrupo = :GRUPO_OLD AND cdSubGrupo = :CDSUBGRUPO"),
                        {{"GRUPO", s.cdGrupo}, {"GRUPO_OLD", grupoAnterior}, {"CDSUBGRUPO", s.cdSubGrupo}});
    evento(QStringLiteral("Alteração de Subgrupo"), s.cdSubGrupo);
    t.confirma();
}

bool temProduto(int cdSubGrupo)
{
    return zv::db::escalar(ConexaoAtual(), QStringLiteral("SELECT cdProduto FROM Produto WHERE cdSubGrupo = :CODIGO LIMIT 1"),
                           {{"CODIGO", cdSubGrupo}})
        .isValid();
}

bool exclui(int cdSubGrupo)
{
    zv::db::Transacao t(ConexaoAtual());
    // Checked again here, right before the delete: a product may have taken it since the question.
    if (temProduto(cdSubGrupo))
        return false;
    zv::db::executa(ConexaoAtual(), QStringLiteral("DELETE FROM SubGrupo WHERE cdSubGrupo = :CODIGO"), {{"CODIGO", cdSubGrupo}});
    evento(QStringLiteral("Exclusão de Subgrupo"), cdSubGrupo);
    t.confirma();
    return true;
}

} // namespace zv::cadprodutos::RegistroSubGrupo
