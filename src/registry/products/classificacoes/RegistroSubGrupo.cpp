/*
 * Stores product subgroups through TDAOSubGrupo, on the connection ConexaoAtual gives. Insert and
 * change follow one path: open the transaction, activate the group if asked, write the subgroup,
 * log the event, confirm. A return or exception before the confirmation drops all of these steps
 * together, so a group is never activated for a subgroup that was not saved.
 */
#include "products/classificacoes/RegistroSubGrupo.h"

#include "domain/classificacao/DAOSubGrupo.h"
#include "domain/classificacao/NEGGrupo.h"
#include "frame/data/Conexoes.h"
#include "frame/data/LogEventos.h"
#include "frame/session/EstadoLogin.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

namespace zv::cadprodutos::RegistroSubGrupo {

namespace {

// Called before the confirmation, so the log row stands or falls with the write it describes.
void evento(const QString& texto, int cdSubGrupo)
{
    LogEventos::registra(texto, QString::number(cdSubGrupo), QString(), {}, EstadoLogin().codigoUsuario(),
                         QStringLiteral("7"), QString(), ConexaoAtual());
}

TDadosSubGrupo dadosSubGrupo(const DadosSubGrupo& s)
{
    // Values are matched by position; the last two are both bool, so swapping them would still
    // compile.
    return {s.cdSubGrupo, s.nmSubGrupo, s.cdGrupo, s.vlComissao, s.dsAtivoVORNComanda, s.AtivoApp};
}

} // namespace

// Read without a transaction, so it is only a proposal; insere answers the code really used.
int proximoCodigo()
{
    return zv::db::escalar(ConexaoAtual(), QStringLiteral("SELECT COALESCE(MAX(cdSubGrupo), 0) + 1 FROM SubGrupo")).toInt();
}

QList<QPair<QString, int>> grupos()
{
    zv::db::Consulta q(ConexaoAtual(), QStringLiteral("SELECT G.nmGrupo AS Nomgrupo, G.cdGrupo AS CodGrupo FROM Grupo G ORDER BY zv_ordem(G.nmGrupo), G.cdGrupo"));
    q.executa();
    QList<QPair<QString, int>> r;
    while (q.proxima())
        r.append({q.valor(0).toString(), q.valor(1).toInt()});
    return r;
}

int insere(const DadosSubGrupo& subgrupo, bool ativarGrupo)
{
    const QSqlDatabase db = ConexaoAtual();
    zv::db::Transacao t(db);
    // Must come after the transaction is opened, or the group would stay activated when the insert
    // fails.
    if (ativarGrupo)
        TNEGGrupo::ativarNoVornComanda(subgrupo.cdGrupo);
    const int codigo = TDAOSubGrupo::Insere(t, dadosSubGrupo(subgrupo));
    evento(QStringLiteral("Inclusão de Subgrupo"), codigo);
    t.confirma();
    return codigo;
}

zv::db::Colunas copia(const DadosSubGrupo& subgrupo) { return TDAOSubGrupo::Copia(dadosSubGrupo(subgrupo)); }

QString nomeSubGrupo(int cdSubGrupo, const QString& nome)
{
    return QStringLiteral("o subgrupo %1 - %2").arg(cdSubGrupo).arg(nome.trimmed());
}

void altera(const zv::db::CopiaCarregada& carregada, const DadosSubGrupo& s, bool ativarGrupo)
{
    const QSqlDatabase db = ConexaoAtual();
    zv::db::Transacao t(db);
    if (ativarGrupo)
        TNEGGrupo::ativarNoVornComanda(s.cdGrupo);
    // The name comes from the loaded copy, so a refusal shows the subgroup as it was listed, not
    // as retyped.
    TDAOSubGrupo::AlteraCopia(t, carregada, dadosSubGrupo(s),
                              nomeSubGrupo(s.cdSubGrupo, carregada.lido.value(QStringLiteral("nmSubGrupo")).toString()));
    evento(QStringLiteral("Alteração de Subgrupo"), s.cdSubGrupo);
    t.confirma();
}

// Asks for one row at most and looks only at whether it came.
bool temProduto(int cdSubGrupo)
{
    return zv::db::escalar(ConexaoAtual(), QStringLiteral("SELECT cdProduto FROM Produto WHERE cdSubGrupo = :CODIGO LIMIT 1"),
                           {{"CODIGO", cdSubGrupo}})
        .isValid();
}

// Tells its two refusals apart: false for a subgroup in use, an exception for one already gone.
// Neither reaches the log or the confirmation.
bool exclui(int cdSubGrupo, const QString& nome)
{
    zv::db::Transacao t(ConexaoAtual());
    // Checked again here, right before the delete: a product may have taken it since the question.
    if (temProduto(cdSubGrupo))
        return false;
    if (TDAOSubGrupo::Exclui(t, cdSubGrupo) == 0)
        throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Excluido, nomeSubGrupo(cdSubGrupo, nome));
    evento(QStringLiteral("Exclusão de Subgrupo"), cdSubGrupo);
    t.confirma();
    return true;
}

} // namespace zv::cadprodutos::RegistroSubGrupo
