/*
 * Fills the definition of a code-and-description screen for table Setor and hands it to
 * TFrmCdCargoSetor, the base that takes the table, columns, size, captions, event texts and
 * messages from it. The constructor adds no widget of its own: EdtSetor is a second name for the
 * EdtNome box, which exists by then because the base is constructed before the members.
 */
#include "people/parametros/FormCdSetor.h"

namespace {

DefinicaoCodigoDescricao definicaoSetor()
{
    // Starts from the common definition and overrides it, so a field not assigned below keeps the
    // value definicaoComum gave it.
    DefinicaoCodigoDescricao d = TFrmCdCargoSetor::definicaoComum();
    d.classe = "TFrmCdSetor";
    d.objeto = "FrmCdSetor";
    d.titulo = QStringLiteral("Cadastro de Setores");
    d.tabela = "Setor";
    d.registro = QStringLiteral("o setor");
    d.colunaCodigo = "cdSetor";
    d.colunaDescricao = "dsSetor";
    d.campoDescricao = "EdtSetor";
    d.tamanho = 30;
    d.rotulo = d.itemFiltro = d.tituloColuna = QStringLiteral("Setor");
    d.dicaDescricao = QStringLiteral("Nome do setor");
    d.opcaoEvento = QStringLiteral("7");
    d.eventoInclusao = QStringLiteral("Inclusão de Setor de funcionários");
    d.eventoAlteracao = QStringLiteral("Alteração de setor de funcionários");
    d.eventoExclusao = QStringLiteral("Exclusão de setor de funcionários");
    d.falhaInclusao = QStringLiteral("Não foi possível incluir este setor!");
    d.registraErroInclusao = false;
    d.falhaAlteracao = QStringLiteral("Não foi possivel alterar, tente novamente !");
    d.tipoFalhaAlteracao = zv::Mensagens::Tipo::Informacao;
    d.perguntaExclusao = QStringLiteral("Confirma a exclusão deste Setor?");
    d.excluido = QStringLiteral("Setor excluído com sucesso!");
    d.falhaExclusao = QStringLiteral("Não é possível excluir este Setor!");
    d.tipoFalhaExclusao = zv::Mensagens::Tipo::Informacao;
    return d;
}

} // namespace

// The print button is there but prints nothing.
TFrmCdSetor::TFrmCdSetor(QWidget* parent)
    : TFrmCdCargoSetor(definicaoSetor(), parent)
    , EdtSetor(EdtNome)
{
}

#include "moc_FormCdSetor.cpp"
