/*
 * Lists subgroups with their groups, edits one on the data page and hands every write to
 * RegistroSubGrupo. CarregaCampos fills the fields from the current list row and keeps a copy in
 * m_copia; Salva later passes that copy on with the screen's values so that only real changes are
 * stored. The group is chosen in CbGrupo, but the code written comes from EdtCdGrupo, which
 * CbGrupoChange keeps in step. Offering a group in the app is only agreed on here:
 * confereGrupoNoApp notes the group in m_grupoAtivar, and the save carries it out in its own
 * transaction. That note must be dropped whenever the group, the box or the edit it belongs to
 * changes.
 */
#include "products/classificacoes/FrmSubGrupo.h"
#include "platform/db/CopiaRegistro.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/PecasTela.h"
#include "products/classificacoes/CamposClassificacao.h"
#include "frame/forms/CampoFixo.h"
#include "products/classificacoes/RegistroSubGrupo.h"
#include "products/classificacoes/RelSubGrupo.h"

#include "domain/classificacao/NEGGrupo.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using zv::cadprodutos::DadosSubGrupo;
namespace RegistroSubGrupo = zv::cadprodutos::RegistroSubGrupo;

namespace {

// The values are the positions of the items the constructor adds to CmbConsulta, so items and enum
// must keep the same order: position 1 is "Sub-Grupo", which is PorSubGrupo.
enum CampoFiltro { Todos = 0, PorSubGrupo = 1, PorGrupo = 2 };

// A code the user never types (the record's own code, the chosen group's code).
QLineEdit* codigoFixo(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    // Click focus only: Tab passes over the code, while a click can still reach it.
    fixaCampo(e, Qt::ClickFocus);
    e->setMaximumWidth(80);
    return e;
}

} // namespace

// Builds the data page and sets up the list. HabilitaCampos(false) comes last because the fields
// must exist by then; the screen opens with nothing editable.
TFrmSubGrupo::TFrmSubGrupo(QWidget* parent)
    : TFrmMdCadastro(parent)
{
    setObjectName(QStringLiteral("FrmSubGrupo"));
    setWindowTitle(QStringLiteral("Cadastro de sub-grupo de produtos"));
    QWidget* d = TBSheetMdCadastroDados;

    // The fields are direct children of the data page (the required-field check looks there), in
    // the order Tab follows.
    EdtcdSubGrup = codigoFixo(d, "EdtcdSubGrup");
    CbGrupo = new QComboBox(d);
    CbGrupo->setObjectName(QStringLiteral("CbGrupo"));
    CbGrupo->setMinimumWidth(220);
    EdtCdGrupo = codigoFixo(d, "EdtCdGrupo");
    EdtSubGrupo = new QLineEdit(d);
    EdtSubGrupo->setObjectName(QStringLiteral("EdtSubGrupo"));
    limitaAColuna(EdtSubGrupo, QStringLiteral("SubGrupo"), QStringLiteral("nmSubGrupo"));
    EdtSubGrupo->setMinimumWidth(220);
    AplicaFiltro(EdtSubGrupo, Filtro::BloqueiaBarra);
    EdtComissao = new QLineEdit(QStringLiteral("0,00"), d);
    EdtComissao->setObjectName(QStringLiteral("EdtComissao"));
    EdtComissao->setAlignment(Qt::AlignRight);
    EdtComissao->setMaximumWidth(90);
    // A percentage as long as its column's largest value, two decimals, no thousands points.
    ligaNumeroAColuna(EdtComissao, TipoNumero::Taxa, QStringLiteral("SubGrupo"), QStringLiteral("vlComissao"));
    // Lets eventFilter see the box lose focus, which is what triggers EdtComissaoExit.
    EdtComissao->installEventFilter(this);
    chkbxVORNComanda = new QCheckBox(QStringLiteral("Listar no aplicativo VORN Comanda"), d);
    chkbxVORNComanda->setObjectName(QStringLiteral("chkbxVORNComanda"));
    chkbxAtivoApp = new QCheckBox(QStringLiteral("Vender pelo aplicativo"), d);
    chkbxAtivoApp->setObjectName(QStringLiteral("chkbxAtivoApp"));
    // EdtCdGrupo is not marked because the user cannot fill it directly: choosing in CbGrupo is
    // what gives it a value.
    for (QWidget* w : std::initializer_list<QWidget*>{EdtcdSubGrup, EdtSubGrupo, CbGrupo, EdtComissao})
        MarcaObrigatorio(w);

    auto* g = new QGridLayout(d);
    g->addWidget(RotuloCampo(d, "LblcdSubGrup", QStringLiteral("Código"), EdtcdSubGrup), 0, 0);
    g->addWidget(EdtcdSubGrup, 0, 1);
    g->addWidget(RotuloCampo(d, "LblGrupo", QStringLiteral("Grupo"), CbGrupo), 1, 0);
    g->addWidget(CbGrupo, 1, 1);
    g->addWidget(EdtCdGrupo, 1, 2);
    g->addWidget(RotuloCampo(d, "LblSubGrupo", QStringLiteral("Sub-Grupo"), EdtSubGrupo), 2, 0);
    g->addWidget(EdtSubGrupo, 2, 1);
    g->addWidget(RotuloCampo(d, "LblComissao", QStringLiteral("Comissão %"), EdtComissao), 3, 0);
    g->addWidget(EdtComissao, 3, 1);
    g->addWidget(chkbxVORNComanda, 4, 0, 1, 3);
    g->addWidget(chkbxAtivoApp, 5, 0, 1, 3);
    g->setRowStretch(6, 1);
    g->setColumnStretch(3, 1);
    // The app's listing only where the store uses the order-taking app.
    chkbxVORNComanda->setVisible(EstadoLogin().UsaVornDelivery);

    // "activated" comes only from a choice by the user, so setCurrentIndex in CarregaCampos,
    // NovoRegistro and preencheGrupos never runs CbGrupoChange or its question.
    connect(CbGrupo, &QComboBox::activated, this, zv::guardado(this, [this] { CbGrupoChange(); }));
    // "clicked" is not emitted by setChecked, so loading a record, or unchecking the box in
    // confereGrupoNoApp, does not start the question again.
    connect(chkbxVORNComanda, &QCheckBox::clicked, this, zv::guardado(this, [this] { chkbxVORNComandaClick(); }));

    // The list prints whole: the print page has no options.
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);
    CmbConsulta->addItems({QStringLiteral("Todos"), QStringLiteral("Sub-Grupo"), QStringLiteral("Grupo")});
    CmbConsulta->setCurrentIndex(PorSubGrupo);
    // This is the column alias given in MontaConsulta; the two must be renamed together.
    defineCampoChave(QStringLiteral("Cod_Sub_Grupo"));
    // One title for each column of the SELECT in MontaConsulta, in the same order; a column added
    // or moved there needs the same here.
    defineTitulos({QStringLiteral("Cód. Grupo"), QStringLiteral("Grupo"), QStringLiteral("Cód. Sub-Grupo"),
                   QStringLiteral("Sub-Grupo"), QStringLiteral("Comissão"), QStringLiteral("VORN Comanda"),
                   QStringLiteral("Vender pelo App")});
    // Subgroups are written under the rights of the product groups; their own tag only opens the screen.
    definePermissao(QStringLiteral("101"));
    HabilitaCampos(false);
}

// Takes the larger of each dimension separately: a base hint of 1000 x 400 would give 1000 x 520.
QSize TFrmSubGrupo::sizeHint() const { return TFrmMdCadastro::sizeHint().expandedTo(QSize(960, 520)); }

// Fills the groups before the first listing, since CarregaCampos looks up the row's group in
// CbGrupo.
void TFrmSubGrupo::FormCreate()
{
    TFrmMdCadastro::FormCreate();
    preencheGrupos();
    registraListaAuxiliar(CbGrupo, [this] { preencheGrupos(); });
    if (CbGrupo->count() == 0)
        zv::mensagens().informa(QStringLiteral("Para cadastrar os Sub-Grupos você deverá cadastrar primeiro pelo menos um Grupo!\n"
                                               " \nAcesse o menu de Cadastro>Parametros>Grupo dos Produtos"));
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    // With the filter on "Sub-Grupo", a lone "%" matches any name, so the first listing shows all
    // the subgroups that have a group.
    edtConsulta->setText(QStringLiteral("%"));
    AtualizaConsulta();
    BtnMdImprimir->setEnabled(true);
    edtConsulta->setFocus();
}

// Reloads the groups and leaves none chosen. It touches only the combo: EdtCdGrupo keeps the code
// it had.
void TFrmSubGrupo::preencheGrupos()
{
    CbGrupo->clear();
    // The code goes with the name: two groups may share a name.
    for (const auto& [nome, codigo] : RegistroSubGrupo::grupos())
        CbGrupo->addItem(nome, codigo);
    // Qt selects the first item added to an empty combo; without this the first group would look
    // chosen while EdtCdGrupo stayed empty.
    CbGrupo->setCurrentIndex(-1);
}

// Builds the list's SQL for the chosen filter. The column aliases are what CarregaCampos reads
// through valorAtual, and the inner join leaves out a subgroup whose group does not exist.
void TFrmSubGrupo::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    QString sql = QStringLiteral("SELECT G.cdGrupo AS Cod_Grupo, G.nmGrupo AS Grupo, S.cdSubGrupo AS Cod_Sub_Grupo, "
                                 "S.nmSubGrupo AS Sub_Grupo, S.vlComissao AS Comissao, S.dsAtivoVORNComanda, S.AtivoApp "
                                 "FROM Grupo G INNER JOIN SubGrupo S ON S.cdGrupo = G.cdGrupo ");
    // Names match from their beginning, case and accents ignored; a "%" typed matches any run.
    const auto filtro = zv::db::filtroTexto(campoFiltro == PorGrupo ? QStringLiteral("G.nmGrupo") : QStringLiteral("S.nmSubGrupo"),
                                            QStringLiteral("Parametro"), texto, zv::db::Busca::PadraoComecaCom);
    switch (campoFiltro) {
    case PorSubGrupo:
        sql += QStringLiteral("WHERE %1 ORDER BY zv_ordem(S.nmSubGrupo), S.cdSubGrupo").arg(filtro.sql);
        break;
    case PorGrupo:
        // The group's code follows its name so that two groups with the same name stay apart
        // instead of having their subgroups mixed; the last code settles equal subgroup names.
        sql += QStringLiteral("WHERE %1 ORDER BY zv_ordem(G.nmGrupo), G.cdGrupo, zv_ordem(S.nmSubGrupo), S.cdSubGrupo").arg(filtro.sql);
        break;
    default:
        sql += QStringLiteral("ORDER BY zv_ordem(G.nmGrupo), G.cdGrupo, zv_ordem(S.nmSubGrupo), S.cdSubGrupo");
        break;
    }
    consulta.prepara(sql);
    // The parameter exists only in the two statements with a WHERE, so it is bound only for those.
    if (campoFiltro == PorSubGrupo || campoFiltro == PorGrupo)
        filtro.vincula(consulta);
}

// Shows the current list row and takes the copies a later change is compared with. The fields must
// be filled first, because the second copy is read back from them.
void TFrmSubGrupo::CarregaCampos()
{
    EdtSubGrupo->setText(valorAtual(QStringLiteral("Sub_Grupo")).toString());
    EdtcdSubGrup->setText(valorAtual(QStringLiteral("Cod_Sub_Grupo")).toString());
    EdtCdGrupo->setText(valorAtual(QStringLiteral("Cod_Grupo")).toString());
    mostraNumero(EdtComissao, valorAtual(QStringLiteral("Comissao")).toDouble());
    // Looked up by code, not by name; when the code is not in the combo, findData gives -1 and no
    // group is shown.
    CbGrupo->setCurrentIndex(CbGrupo->findData(valorAtual(QStringLiteral("Cod_Grupo")).toInt()));
    // Shown as stored: loading asks nothing and changes no group.
    chkbxVORNComanda->setChecked(valorAtual(QStringLiteral("dsAtivoVORNComanda")).toInt() != 0);
    chkbxAtivoApp->setChecked(valorAtual(QStringLiteral("AtivoApp")).toInt() != 0);
    // The subgroup as listed and as shown: a change writes only what the user changed.
    DadosSubGrupo lido;
    lido.cdSubGrupo = valorAtual(QStringLiteral("Cod_Sub_Grupo")).toInt();
    lido.nmSubGrupo = valorAtual(QStringLiteral("Sub_Grupo")).toString();
    lido.cdGrupo = valorAtual(QStringLiteral("Cod_Grupo")).toInt();
    lido.vlComissao = valorAtual(QStringLiteral("Comissao")).toDouble();
    lido.dsAtivoVORNComanda = chkbxVORNComanda->isChecked();
    lido.AtivoApp = chkbxAtivoApp->isChecked();
    // Two copies, because showing a value can alter it: a stored name with spaces at its end is
    // trimmed by dadosDaTela, and a commission of 2.345 is shown with two decimals. Comparing the
    // save with the shown copy keeps such differences from passing for the user's changes.
    m_copia = {RegistroSubGrupo::copia(lido), RegistroSubGrupo::copia(dadosDaTela())};
}

// Reads the fields as they stand, without checking them. An empty code box gives 0, which Salva
// and confereGrupoNoApp treat as no group to activate.
DadosSubGrupo TFrmSubGrupo::dadosDaTela() const
{
    DadosSubGrupo s;
    s.cdSubGrupo = EdtcdSubGrup->text().toInt();
    s.nmSubGrupo = EdtSubGrupo->text().trimmed();
    s.cdGrupo = EdtCdGrupo->text().toInt();
    s.vlComissao = numeroDoCampo(EdtComissao);
    s.dsAtivoVORNComanda = chkbxVORNComanda->isChecked();
    s.AtivoApp = chkbxAtivoApp->isChecked();
    return s;
}

// Prepares an empty record and forgets any group agreed on in an earlier edit, which would
// otherwise reach this save.
void TFrmSubGrupo::NovoRegistro()
{
    grupo_Old = 0;
    m_grupoAtivar = 0;
    CbGrupo->setCurrentIndex(-1);
    EdtCdGrupo->clear();
    EdtComissao->setText(QStringLiteral("0,00"));
    // Only a proposal: the insert takes its own code, and Salva then corrects this box.
    EdtcdSubGrup->setText(QString::number(RegistroSubGrupo::proximoCodigo()));
}

// The base decides whether the change may begin. If Status did not become Alterar, nothing here is
// touched.
void TFrmSubGrupo::BtnMdAlterarClick()
{
    TFrmMdCadastro::BtnMdAlterarClick();
    if (Status != Alterar)
        return;
    m_grupoAtivar = 0;
    grupo_Old = EdtCdGrupo->text().toInt();
    CbGrupo->setFocus();
}

// Forgetting the agreed group is enough to undo it, as nothing was written to the group before the
// save.
void TFrmSubGrupo::BtnMdCancelarClick()
{
    TFrmMdCadastro::BtnMdCancelarClick();
    grupo_Old = 0;
    m_grupoAtivar = 0;
}

// Runs after the base's own handling so that Print ends up enabled when no edit is under way.
void TFrmSubGrupo::TBSheetMdCadastroDadosEnter()
{
    TFrmMdCadastro::TBSheetMdCadastroDadosEnter();
    if (!editando())
        BtnMdImprimir->setEnabled(true);
}

void TFrmSubGrupo::CbGrupoChange()
{
    // Must come before the check below, because confereGrupoNoApp reads the group from this box.
    EdtCdGrupo->setText(CbGrupo->currentIndex() < 0 ? QString() : CbGrupo->currentData().toString());
    // A listed subgroup moved to another group needs that group in the app as well.
    m_grupoAtivar = 0;
    // isHidden tells whether the box itself was hidden by the constructor; isVisible would also be
    // false whenever its page is not showing. Where the app is not used, changing the group asks
    // nothing.
    if (editando() && chkbxVORNComanda->isChecked() && !chkbxVORNComanda->isHidden())
        confereGrupoNoApp();
}

// Reads the number and shows it again in the box's format: "5" becomes "5,00".
void TFrmSubGrupo::EdtComissaoExit() { mostraNumero(EdtComissao, numeroDoCampo(EdtComissao)); }

// Each click starts afresh: unchecking drops the earlier agreement, and checking again asks again
// if the group is still not offered.
void TFrmSubGrupo::chkbxVORNComandaClick()
{
    m_grupoAtivar = 0;
    if (editando() && chkbxVORNComanda->isChecked())
        confereGrupoNoApp();
}

// Leaves in one of three ways: no question when the group is missing or already offered, the box
// unchecked on a refusal, or the group noted for the save.
void TFrmSubGrupo::confereGrupoNoApp()
{
    // Without a group there is nothing to offer yet; the required-field check asks for one.
    const int cdGrupo = EdtCdGrupo->text().toInt();
    const std::optional<TGrupo> grupo = cdGrupo > 0 ? TNEGGrupo::getGrupo(cdGrupo) : std::nullopt;
    if (!grupo || grupo->dsAtivoVORNComanda())
        return;
    // The right is looked up only after a "Yes"; both a "No" and a missing right end with the box
    // unchecked.
    if (!zv::mensagens().pergunta(QStringLiteral("Grupo desativado no Vorn Comanda, é necessário ativá-lo para marcar este "
                                                 "subgrupo. Deseja ativar agora?"))
        || VerificaPermissao(QStringLiteral("101"), QStringLiteral("A")) != QLatin1String("S")) {
        chkbxVORNComanda->setChecked(false);
        return;
    }
    // Only noted: if the edit is cancelled, the group stays as it was.
    m_grupoAtivar = cdGrupo;
}

// Answers the subgroup's code when stored and an empty QVariant when not. Both the agreed group
// and the loaded copy are used up here.
QVariant TFrmSubGrupo::Salva()
{
    // A commission that is not a number is refused naming its box, never saved as 0.
    if (!ConfereValorCampo(EdtComissao))
        return {};
    const bool inclusao = Status == Novo;
    DadosSubGrupo s = dadosDaTela();
    // The agreement counts only for the box still checked and the same group: agreed for group 5,
    // a subgroup saved under group 8 activates nothing.
    const bool ativarGrupo = s.dsAtivoVORNComanda && m_grupoAtivar != 0 && m_grupoAtivar == s.cdGrupo;
    try {
        if (inclusao) {
            s.cdSubGrupo = RegistroSubGrupo::insere(s, ativarGrupo);
            // The code stored may differ from the one proposed: if 12 was taken meanwhile, the box
            // must show the new one.
            EdtcdSubGrup->setText(QString::number(s.cdSubGrupo));
        } else {
            RegistroSubGrupo::altera(m_copia, s, ativarGrupo);
        }
    } catch (const std::exception& e) {
        // Comes before the general handling: once a stale copy has been dealt with, the edit is
        // not cancelled here and no general error is recorded.
        if (trataCopiaVencida(e))
            return {};
        RegistraErro(QStringLiteral("TFrmSubGrupo.BtnMdSalvarClick"), zv::detalheDe(e));
        if (inclusao) {
            zv::mensagens().avisa(QStringLiteral("Inclusão Cancelada. Motivo: ") + zv::mensagemDe(e));
            BtnMdCancelarClick();
        } else {
            BtnMdCancelarClick();
            zv::mensagens().informa(QStringLiteral("Não é possivel Alterar !"));
        }
        return {};
    }
    grupo_Old = 0;
    m_grupoAtivar = 0;
    zv::mensagens().informa(inclusao ? QStringLiteral("Inclusão Ok!") : QStringLiteral("Alteração ok!"));
    return s.cdSubGrupo;
}

// True means the row is no longer there, even if another station deleted it; false means it stays.
bool TFrmSubGrupo::Exclui()
{
    const int codigo = valorAtual(QStringLiteral("Cod_Sub_Grupo")).toInt();
    // An early check that spares the user a pointless question; exclui repeats it inside the
    // transaction.
    if (RegistroSubGrupo::temProduto(codigo)) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso,
                               QStringLiteral("Esse sub grupo não poderá ser excluido, enquanto o mesmo estiver vinculado a um ou "
                                              "mais produto(s)"),
                               QStringLiteral("Atenção"));
        return false;
    }
    if (!zv::mensagens().perguntaPadrao(QStringLiteral("Confirma a exclusão deste Sub-Grupo?"), zv::Mensagens::Botao::Nao))
        return false;
    bool excluido = false;
    try {
        excluido = RegistroSubGrupo::exclui(codigo, valorAtual(QStringLiteral("Sub_Grupo")).toString());
    } catch (const zv::db::CopiaVencida& e) {
        // Gone already: the list shows what is stored now.
        zv::mensagens().avisa(zv::mensagemDe(e));
        return true;
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFrmSubGrupo.BtnMdExcluirClick"), zv::detalheDe(e));
        zv::mensagens().avisa(QStringLiteral("Você não  pode excluir este Sub-Grupo!"));
        return false;
    }
    // Reached when a product took the subgroup between the first check and the delete.
    if (!excluido) {
        zv::mensagens().informa(QStringLiteral("SubGrupo não pode ser excluído. Existe algum produto vinculado a este subgrupo!"));
        EdtSubGrupo->setFocus();
        return false;
    }
    zv::mensagens().informa(QStringLiteral("Sub-Grupo excluído com sucesso!"));
    return true;
}

// The report gets neither the filter nor the current row from this screen.
void TFrmSubGrupo::BtnMdImprimirClick()
{
    TFormRelSubGrupo rel;
    rel.Preview();
}

// The event goes on to the base in every case, so the box still handles its own loss of focus.
// Switching to another window in the middle of typing leaves the text as typed.
bool TFrmSubGrupo::eventFilter(QObject* alvo, QEvent* e)
{
    // Leaving the commission for another field (not a switch of window or a pop-up).
    if (alvo == EdtComissao && e->type() == QEvent::FocusOut) {
        const auto razao = static_cast<QFocusEvent*>(e)->reason();
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
            zv::protege(this, [this] { EdtComissaoExit(); });
    }
    return TFrmMdCadastro::eventFilter(alvo, e);
}

#include "moc_FrmSubGrupo.cpp"
