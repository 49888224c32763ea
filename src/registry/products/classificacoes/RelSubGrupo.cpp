/*
 * Lays out a report of the product subgroups under their groups. The constructor runs the query
 * first and then builds the bands: column headings, a group header, the subgroup rows and a
 * closing count. The group header is keyed on cdGrupo, so it relies on the query returning the
 * rows of one group together.
 */
#include "products/classificacoes/RelSubGrupo.h"

using namespace zv::rel;

TFormRelSubGrupo::TFormRelSubGrupo(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FormRelSubGrupo"));
    setWindowTitle(QStringLiteral("Relatório dos Sub Grupos dos Produtos"));
    QRMdRel.titulo = QStringLiteral("Relatório dos Sub Grupos dos Produtos");
    QRLblTitulo->texto = QStringLiteral("Relatório dos Sub Grupos dos Produtos");
    // GROUP BY names every selected column and so only removes duplicate rows; the inner join
    // leaves out groups without subgroups. cdGrupo follows the name in the order so that two
    // groups of the same name, say codes 3 and 7, stay in separate blocks instead of mixing their
    // subgroups.
    ADOQryRelDados.prepara(QStringLiteral("SELECT S.cdSubGrupo, S.nmSubGrupo, G.nmGrupo, G.cdGrupo FROM Grupo G "
                                          "INNER JOIN SubGrupo S ON G.cdGrupo = S.cdGrupo "
                                          "GROUP BY G.cdGrupo, G.nmGrupo, S.cdSubGrupo, S.nmSubGrupo "
                                          "ORDER BY zv_ordem(G.nmGrupo), G.cdGrupo, zv_ordem(S.nmSubGrupo), S.cdSubGrupo"));
    ADOQryRelDados.executa();

    const double l = QRMdRel.larguraUtil();
    Banda& colunas = QRMdRel.banda(TipoBanda::CabecalhoColunas, 6);
    colunas.texto(0, 0, 60, 5, QStringLiteral("Grupo")).negrito().chamado(QStringLiteral("QRLblGrupo"));
    colunas.texto(20, 0, 20, 5, QStringLiteral("Código")).negrito().chamado(QStringLiteral("QRLblCodigo"));
    colunas.texto(42, 0, 80, 5, QStringLiteral("Sub Grupo")).negrito().chamado(QStringLiteral("QRLblSubGrupo"));
    colunas.linha(0, 5.5, l, 5.5);

    Banda& grupo = QRMdRel.grupo(QStringLiteral("cdGrupo")).cabecalho(6);
    grupo.campo(0, 1, 18, 5, QStringLiteral("cdGrupo")).negrito().chamado(QStringLiteral("QRDBcdGrupo"));
    grupo.campo(20, 1, 100, 5, QStringLiteral("nmGrupo")).negrito().chamado(QStringLiteral("QRDBnmGrupo"));

    // The fields start at 20 and 42 like their headings, leaving the space below the group code
    // blank.
    Banda& det = QRMdRel.banda(TipoBanda::Detalhe, 5);
    det.campo(20, 0, 20, 5, QStringLiteral("cdSubGrupo")).chamado(QStringLiteral("QRDBcdSubGrupo"));
    det.campo(42, 0, 80, 5, QStringLiteral("nmSubGrupo")).chamado(QStringLiteral("QRDBnmSubGrupo"));

    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, 8);
    resumo.linha(0, 1, l, 1);
    resumo.texto(20, 2, 22, 5, QStringLiteral("Listados ->")).negrito().chamado(QStringLiteral("QRLblListados"));
    resumo.total(42, 2, 30, 5, Agregado::Contagem, QString()).negrito().chamado(QStringLiteral("QRExprListados"));
}

#include "moc_RelSubGrupo.cpp"
