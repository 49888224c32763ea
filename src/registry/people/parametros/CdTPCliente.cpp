/*
 * Sets up the customer type registry by handing a filled definition to TFrmCdCodigoDescricao, then
 * removes the printing parts and adds its own help page. Listing, editing and deleting are left to
 * the base.
 */
#include "people/parametros/CdTPCliente.h"

#include <QPushButton>

namespace {

// Filled before the base is constructed, as its argument. The table and column names must match
// the database; the rest is wording, limits and switches.
DefinicaoCodigoDescricao definicaoTPCliente()
{
    DefinicaoCodigoDescricao d;
    d.classe = "TFrmCdTPCliente";
    d.titulo = QStringLiteral("Cadastro de tipos de clientes");
    d.tag = QStringLiteral("106");
    d.tabela = "TpCliente";
    d.registro = QStringLiteral("o tipo de cliente");
    d.colunaCodigo = "cdCodigo";
    d.colunaDescricao = "nmTipo";
    d.tamanho = 20;
    d.corteFiltro = 40;
    d.rotulo = QStringLiteral("Tipo de Cliente");
    d.dicaCodigo = QStringLiteral("Código do tipo de cliente");
    d.dicaDescricao = QStringLiteral("Descrição do tipo de cliente");
    d.itemFiltro = QStringLiteral("Tipo");
    d.tituloColuna = QStringLiteral("Tipo");
    d.eventoInclusao = QStringLiteral("Inclusão de Tipo de Cliente");
    d.eventoAlteracao = QStringLiteral("Alteração de Tipo de Cliente");
    d.eventoExclusao = QStringLiteral("Exclusão de Tipo de Cliente");
    d.perguntaExclusao = QStringLiteral("Confirma a exclusão deste tipo de cliente?");
    d.emUso = QStringLiteral("Tipo de cliente não pode ser excluído!");
    d.excluido = QStringLiteral("Tipo de cliente excluído com sucesso!");
    d.falhaExclusao = QStringLiteral("Exclusão cancelada!");
    d.registraErroInclusao = true;
    return d;
}

} // namespace

TFrmCdTPCliente::TFrmCdTPCliente(QWidget* parent)
    : TFrmCdCodigoDescricao(definicaoTPCliente(), parent)
{
    setObjectName(QStringLiteral("FrmCdTPCliente"));
    // No print for the types.
    BtnMdImprimir->hide();
    // The page is looked up by its widget, so the right tab is hidden even if the base changes
    // their order.
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);
}

void TFrmCdTPCliente::Help1Click()
{
    // The base's help step comes first, then page 17 is opened.
    TFrmCdCodigoDescricao::Help1Click();
    AbreAjuda(17);
}

#include "moc_CdTPCliente.cpp"
