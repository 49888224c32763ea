/*
 * Describes the region registry as data (table, columns, texts, right number) and passes it to
 * TFrmCdCodigoDescricao, which supplies the screen's behaviour; the class itself only adds its
 * object name.
 */
#include "people/parametros/CdRegioes.h"

namespace {

// Returned by value and used in the constructor's initializer list, because the base needs the
// whole definition before this class's own body runs. The column names must match the table
// Regiao, while the other texts are for titles, messages and events.
DefinicaoCodigoDescricao definicaoRegioes()
{
    DefinicaoCodigoDescricao d;
    d.classe = "TFrmCdRegioes";
    d.titulo = QStringLiteral("Cadastro de regiões");
    d.tag = QStringLiteral("116");
    d.tabela = "Regiao";
    d.registro = QStringLiteral("a região");
    d.colunaCodigo = "cdRegiao";
    d.colunaDescricao = "dsRegiao";
    d.tamanho = 30;
    d.corteFiltro = 0;
    d.rotulo = QStringLiteral("Região");
    d.dicaCodigo = QStringLiteral("Código da região");
    d.dicaDescricao = QStringLiteral("Descrição da região");
    d.itemFiltro = QStringLiteral("Regiao");
    d.tituloColuna = QStringLiteral("Regiao");
    d.eventoInclusao = QStringLiteral("Inclusão de Rota / Região");
    d.eventoAlteracao = QStringLiteral("Alteração de Rota / Região");
    // A region's delete writes no event row.
    d.perguntaExclusao = QStringLiteral("Confirma a exclusão desta Região?");
    d.emUso = QStringLiteral("Região não pode ser excluida. Existe algum cliente lotado nessa região!");
    d.excluido = QStringLiteral("Região excluída com sucesso!");
    d.falhaExclusao = QStringLiteral("Você não  pode excluir essa região!");
    d.registraErroInclusao = false;
    return d;
}

} // namespace

// The print button is there but prints nothing.
TFrmCdRegioes::TFrmCdRegioes(QWidget* parent)
    : TFrmCdCodigoDescricao(definicaoRegioes(), parent)
{
    setObjectName(QStringLiteral("FrmCdRegioes"));
}

#include "moc_CdRegioes.cpp"
