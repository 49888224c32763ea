/*
 * Describes the job-position registry as data: definicaoCargo() fills one definition with the
 * table, columns, texts and messages, and the shared position and sector form is built from it.
 * The definition is complete before the base constructor runs. The constructor body then only
 * hides what positions do not use.
 */
#include "people/parametros/CdCargo.h"

#include <QPushButton>
#include <QTabWidget>

namespace {

DefinicaoCodigoDescricao definicaoCargo()
{
    // Starts from the common definition, so whatever is not assigned below keeps its shared value.
    DefinicaoCodigoDescricao d = TFrmCdCargoSetor::definicaoComum();
    d.classe = "TFrmCdCargos";
    d.objeto = "FrmCdCargos";
    d.titulo = QStringLiteral("Cadastro de cargos dos funcionários");
    d.tabela = "Cargo";
    d.registro = QStringLiteral("o cargo");
    d.colunaCodigo = "cdCargo";
    d.colunaDescricao = "nmCargo";
    d.campoDescricao = "EdtCargo";
    d.tamanho = 20;
    d.rotulo = d.itemFiltro = d.tituloColuna = QStringLiteral("Cargo");
    d.dicaDescricao = QStringLiteral("Nome do cargo");
    d.opcaoEvento = QStringLiteral("1");
    d.eventoInclusao = QStringLiteral("Cadastro de cargo de funcionário");
    d.eventoAlteracao = QStringLiteral("Alteração de cargo de funcionário");
    d.eventoExclusao = QStringLiteral("Exclusão de cargo de funcionário.");
    d.falhaInclusao = QStringLiteral("Não foi possível incluir este cargo.");
    d.registraErroInclusao = true;
    d.falhaAlteracao = QStringLiteral("Não foi possivel alterar!");
    d.tipoFalhaAlteracao = zv::Mensagens::Tipo::Aviso;
    d.perguntaExclusao = QStringLiteral("Confirma a exclusão deste cargo?");
    d.excluido = QStringLiteral("Cargo excluído com sucesso!");
    d.falhaExclusao = QStringLiteral("Não foi possível excluir este Cargo.");
    return d;
}

} // namespace

// EdtCargo is a second pointer to the base's EdtNome, not another box; the base is constructed
// before the members, so it can be read here.
TFrmCdCargos::TFrmCdCargos(QWidget* parent)
    : TFrmCdCargoSetor(definicaoCargo(), parent)
    , EdtCargo(EdtNome)
{
    // Positions print nothing.
    BtnMdImprimir->hide();
    // The page is hidden, not removed, so the other pages keep their indexes.
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);
}

void TFrmCdCargos::Help1Click()
{
    TFrmCdCargoSetor::Help1Click();
    AbreAjuda(14);
}

#include "moc_CdCargo.cpp"
