/*
 * Sets up two code-and-description registries, schools and school grades, by handing the shared
 * screen class a filled DefinicaoCodigoDescricao. The values common to both come from comum, and
 * each registry then adds its own table, columns, field names and texts. The constructors pass
 * that definition to the base, give local names to the base's two edit fields and remove the
 * printing controls. The first activation opens the list page and m_mostrada keeps later ones from
 * doing so again.
 */
#include "people/escolas/CadEscola.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

DefinicaoCodigoDescricao comum()
{
    // The braces give every member a defined value, so a registry may leave out what it does not
    // need: series, for instance, never sets maiusculas or ordemPelaDescricao.
    DefinicaoCodigoDescricao d{};
    d.tag = QString(); // no permission is asked
    d.corteFiltro = 0;
    d.registraErroInclusao = false;
    d.falhaAlteracao = QStringLiteral("Não é possivel Alterar!");
    d.tipoFalhaAlteracao = zv::Mensagens::Tipo::Informacao;
    d.tipoFalhaExclusao = zv::Mensagens::Tipo::Aviso;
    // Only a starting value: series replaces it with its own field name.
    d.campoCodigo = "EdtcdEscola";
    d.codigoObrigatorio = false;
    return d;
}

DefinicaoCodigoDescricao escolas()
{
    DefinicaoCodigoDescricao d = comum();
    d.classe = "TFrmCadEscola";
    d.objeto = "FrmCadEscola";
    d.titulo = QStringLiteral("Cadastro de Escolas");
    d.tabela = "Escola";
    d.registro = QStringLiteral("a escola");
    d.colunaCodigo = "cdEscola";
    d.colunaDescricao = "dsEscola";
    d.campoCodigo = "EdtcdEscola";
    d.campoDescricao = "EditnmEscola";
    d.rotuloDescricao = "LblNome";
    d.tamanho = 60;
    d.maiusculas = true;
    d.ordemPelaDescricao = true; // schools list by name whatever the filter
    d.rotulo = QStringLiteral("Nome da Escola");
    d.dicaDescricao = QStringLiteral("Nome da Escola");
    d.itemCodigo = QStringLiteral("Código");
    d.itemFiltro = QStringLiteral("Nome");
    d.tituloColuna = QStringLiteral("Escola");
    d.perguntaExclusao = QStringLiteral("Confirma a exclusão desta Escola?");
    d.excluido = QStringLiteral("Escola excluída com sucesso!");
    d.falhaExclusao = QStringLiteral("Você não pode excluir esta escola!");
    return d;
}

DefinicaoCodigoDescricao series()
{
    DefinicaoCodigoDescricao d = comum();
    d.classe = "TFrmCadSerieEscola";
    d.objeto = "FrmCadSerieEscola";
    d.titulo = QStringLiteral("Cadastro de Série Escolar");
    d.tabela = "SerieEscolar";
    d.registro = QStringLiteral("a série escolar");
    d.colunaCodigo = "cdSerie";
    d.colunaDescricao = "dsSerie";
    d.campoCodigo = "EdtcdSerie";
    d.campoDescricao = "EdtDesSerie";
    d.rotuloDescricao = "LblDescricao";
    d.tamanho = 50;
    d.rotulo = QStringLiteral("Descrição da Série");
    d.dicaDescricao = QStringLiteral("Descrição da Séroe. Ex.: 1ª série");
    d.itemCodigo = QStringLiteral("Codigo Serie");
    d.itemFiltro = QStringLiteral("Serie");
    d.tituloColuna = QStringLiteral("Serie");
    d.perguntaExclusao = QStringLiteral("Confirma a exclusão desta Série?");
    d.excluido = QStringLiteral("Série excluída com sucesso!");
    d.falhaExclusao = QStringLiteral("Você não pode excluir esta série!");
    return d;
}

// Neither registry prints.
void semImpressao(TFrmMdCadastro* t)
{
    // Hiding the button alone would leave the report page reachable by its tab, so the tab goes as
    // well. It is looked up by its page, not by a fixed position.
    t->BtnMdImprimir->hide();
    t->PgCtrolMdCadastro->setTabVisible(t->PgCtrolMdCadastro->indexOf(t->TBSheetMdCdRelatorio), false);
}

// The list page with a filter chosen, the filter text focused, the list read again.
void mostraLista(TFrmMdCadastro* t, int filtro)
{
    // The filter is set before the list is read so that the reading uses it, and the focus comes
    // last, once the list page is in front.
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroConsulta);
    t->CmbConsulta->setCurrentIndex(filtro);
    t->AtualizaConsulta();
    t->edtConsulta->setFocus();
}

} // namespace

// The two names are aliases of widgets the base has already built by the time they are
// initialised; no second pair of fields exists.
TFrmCadEscola::TFrmCadEscola(QWidget* parent)
    : TFrmCdCodigoDescricao(escolas(), parent)
    , EdtcdEscola(EdtCodgrup)
    , EditnmEscola(EdtGrupo)
{
    semImpressao(this);
}

void TFrmCadEscola::FormActivate()
{
    // Only when the screen is first shown: coming back to it later keeps the filter the user chose
    // and a school being typed.
    if (m_mostrada)
        return;
    // Set before the list is read, so an activation arriving meanwhile does not start it again.
    m_mostrada = true;
    mostraLista(this, 2);
}

void TFrmCadEscola::CmbConsultaClick()
{
    // Clearing an empty field signals no change of text, so the list has to be read explicitly;
    // with text present, the clearing itself brings the new listing.
    if (edtConsulta->text().isEmpty())
        AtualizaConsulta();
    else
        edtConsulta->clear();
    TFrmCdCodigoDescricao::CmbConsultaClick();
}

TFrmCadSerieEscola::TFrmCadSerieEscola(QWidget* parent)
    : TFrmCdCodigoDescricao(series(), parent)
    , EdtcdSerie(EdtCodgrup)
    , EdtDesSerie(EdtGrupo)
{
    semImpressao(this);
    CmbConsulta->setCurrentIndex(2);
}

void TFrmCadSerieEscola::FormActivate()
{
    // The same one-time guard as on the schools screen: a later activation leaves the filter and
    // any typing alone.
    if (m_mostrada)
        return;
    m_mostrada = true;
    mostraLista(this, 2);
}

void TFrmCadSerieEscola::NovoRegistro()
{
    TFrmCdCodigoDescricao::NovoRegistro();
    // Comes after the base has prepared the new record, so whatever text it left in the
    // description is selected and the first key typed replaces it.
    EdtDesSerie->selectAll();
}

#include "moc_CadEscola.cpp"
