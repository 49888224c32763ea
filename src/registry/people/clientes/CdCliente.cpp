#include "people/clientes/CdCliente.h"
#include "people/clientes/ConsultaClientes.h"

#include "people/parametros/CamposParametros.h"
#include "people/pessoas/CamposPessoa.h"
#include "people/pessoas/CidadesEstado.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/text/CpfCnpj.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using zv::cadastros::duasCasas;
using zv::cadastros::hojeEstacao;

namespace {

// The item whose data is the code, -1 when none.
int indicePorCodigo(const QComboBox* c, const QVariant& codigo)
{
    const QString procurado = codigo.toString();
    if (procurado.isEmpty())
        return -1;
    for (int i = 0; i < c->count(); ++i)
        if (c->itemData(i).toString() == procurado)
            return i;
    return -1;
}

// Fills a combo with the items' names, their codes as item data, none chosen. With `vazio` an
// empty first item carries that code: choosing it removes the value.
void preencheNomes(QComboBox* c, const QList<zv::cadastros::TItemCliente>& itens, const QVariant& vazio = {})
{
    c->clear();
    if (vazio.isValid())
        c->addItem(QString(), vazio);
    for (const zv::cadastros::TItemCliente& i : itens)
        c->addItem(i.nome, i.codigo);
    c->setCurrentIndex(-1);
}


} // namespace

TFrmCdCliente::TFrmCdCliente(QWidget* parent)
    : TFrmCdPessoa(parent)
{
    setObjectName(QStringLiteral("FrmCdCliente"));
    setWindowTitle(QStringLiteral("Cadastro de Clientes"));
    defineExclusao(QStringLiteral("Confirma a exclusão deste cliente?"), QStringLiteral("Você não pode excluir este cliente!"));
    m_contratos = zv::cadastros::instalacaoListada(QStringLiteral("ClienteContratos"));
    montaDados();
    montaVencimentos();
    montaLista();
    montaContratos();
    ligaRegrasCampos();
    defineFicha(zv::cadastros::clientes::ficha());
    // The required fields are among verificaPapel's checks.
    m_obrigatoriosNoPapel = true;

    ligaLista(QStringLiteral("11"));
    QStringList titulos = zv::cadastros::colunasClientes(m_contratos);
    titulos.replace(titulos.indexOf(QStringLiteral("nrNumero")), QStringLiteral("Número"));
    defineTitulos(titulos);
    DBGrid1->horizontalHeader()->setStretchLastSection(false);

    const auto guardado = [this](auto f) { return zv::guardado(this, f); };
    for (TGrupoOpcoes* g : {RgPessoa, RGAtvInatv, RGTipoCliente})
        connect(g, &TGrupoOpcoes::clicado, this, guardado([this] { AtualizaConsulta(); }));
    connect(CkRestincao, &QCheckBox::clicked, this, guardado([this] { AtualizaConsulta(); }));
    connect(ChkBTpcliente, &QCheckBox::clicked, this, guardado([this] { ChkBTpclienteClick(); }));
    connect(CBTpCliente, &QComboBox::activated, this, guardado([this] { CBTpClienteClick(); }));
    for (QDateEdit* d : {dtData1, dtData2})
        connect(d, &QDateEdit::dateChanged, this, guardado([this] { AtualizaConsulta(); }));
    connect(BtBtnMapa, &QPushButton::clicked, this, guardado([this] { BtBtnMapaClick(); }));
    HabilitaCampos(false);
}

// As wide as the pages need beside the button column, so the data page's right column shows whole; the
// window is then kept within the work area, where a smaller screen scrolls the page.
QSize TFrmCdCliente::sizeHint() const
{
    const int paginas = PgCtrolMdCadastro->sizeHint().width();
    return {std::max(1060, paginas + BtnMdSair->sizeHint().width() + 60), 720};
}

void TFrmCdCliente::FormCreate()
{
    TFrmCdPessoa::FormCreate();
    const TEstadoLogin& estado = EstadoLogin();
    // The customer's own discount only where the configuration allows it.
    zv::cadastros::mostraCampo(EdtDescVista, estado.DescontoCliente);
    // The small-business regime has no ICMS exemption to mark.
    ckbIsento->setVisible(estado.tpEmpresa != QLatin1String("S"));
    {
        const QSignalBlocker s1(dtData1), s2(dtData2);
        dtData1->setDate(hojeEstacao());
        dtData2->setDate(hojeEstacao());
    }
    // The look-up lists, filled now and again whenever the window is activated: a salesperson, region,
    // price table, state or customer type registered in another window shows when the user comes back.
    // The price table may be removed: its list starts with an empty choice, the code 0 (none).
    const auto lista = [this](QComboBox* c, zv::cadastros::ListaCliente qual, const QVariant& vazio = {}) {
        const auto preenche = [this, c, qual, vazio] {
            const QSignalBlocker s(c);
            preencheNomes(c, zv::cadastros::itensLista(db(), qual), vazio);
        };
        preenche();
        registraListaAuxiliar(c, preenche);
    };
    preencheVendedores();
    registraListaAuxiliar(CbxVendedor, [this] { preencheVendedores(); });
    using zv::cadastros::ListaCliente;
    lista(CbxRegiao, ListaCliente::Regioes);
    lista(cbxTabelaPreco, ListaCliente::TabelasPreco, 0);
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    lista(CbxEstado, ListaCliente::Estados);
    lista(CBTpCliente, ListaCliente::TiposCliente);
    lista(CbBtpCli, ListaCliente::TiposCliente);
    if (CbBtpCli->count() == 0)
        zv::mensagens().informa(QStringLiteral("Para cadastrar os clients você deverá cadastrar primeiro pelo menos um Tipo para "
                                               "este cliente!\r \rAcesse o menu de cadastro, selecione Parametros e em seguida a "
                                               "opção Tipo de Cliente"));
    CmbConsulta->setCurrentIndex(int(zv::cadastros::CampoFiltroCliente::Nome));
    preparaContratos();
    listaTudo();
}

void TFrmCdCliente::ativaLista()
{
    if (dtData1->isVisible())
        dtData1->setFocus();
    else {
        edtConsulta->setFocus();
        edtConsulta->selectAll();
    }
}

void TFrmCdCliente::Help1Click()
{
    TFrmCdPessoa::Help1Click();
    AbreAjuda(1);
}

// --- The salesperson, phone and other lists ---

void TFrmCdCliente::preencheVendedores()
{
    // Only active salespersons are offered for new work.
    preencheNomes(CbxVendedor, zv::cadastros::vendedores(db(), editando()));
    const QString codigo = EdtCdVendedor->text();
    if (codigo != QLatin1String("0") && codigo != QLatin1String("1"))
        CbxVendedor->setCurrentIndex(indicePorCodigo(CbxVendedor, codigo));
}

void TFrmCdCliente::focaNomeOuDias()
{
    if (PgCtrolMdCadastro->currentWidget() == TBSheetVencimentos)
        EdtDias->setFocus();
    else if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroDados)
        EdtNome->setFocus();
}

// --- Showing a row ---

void TFrmCdCliente::LimpaCampos()
{
    TFrmCdPessoa::LimpaCampos();
    for (QLineEdit* e : {EdtDias, EdtDia2, EdtnrCartao})
        e->clear();
    CbxCidade->clear();
    LblClienteVenc->setText(QStringLiteral("Cliente -> "));
    LblAtualizado->setText(QStringLiteral("Atualizado por: "));
    m_cdMatriz = QVariant();
    m_faturaUnica = 0;
    m_naoEmiteBoleto = 0;
}

void TFrmCdCliente::mostraRegistro()
{
    m_preenchendo = false;
    TFrmCdPessoa::mostraRegistro();
    m_preenchendo = true;
    ckbIndIEDest->setEnabled(false);
}

void TFrmCdCliente::carregaProprios()
{
    const auto v = [this](const char* campo) { return valorAtual(QString::fromUtf8(campo)); };
    const auto t = [&v](const char* campo) { return v(campo).toString(); };
    const QVariant codigo = v("Código");
    EdtFormaReceb->setText(t("dsTipoRecebimento"));
    EdtnrCartao->setText(t("nrCartao"));
    LblClienteVenc->setText(QStringLiteral("Cliente -> ") + t("Cliente"));
    EdtLimite->setText(zv::Currency::deVariant(v("Limite_Crédito")).formata(2));
    EdtDias->setText(t("nrDiaVenc"));
    EdtDia2->setText(t("nrDiaVenc2"));
    const QDateTime alteracao = zv::db::momentoDe(v("dtAlteracao"));
    LblAtualizado->setText(QStringLiteral("Atualizado por: ") + t("dsUsuario") + QStringLiteral(" Data: ")
                           + (alteracao.isValid() ? alteracao.date().toString(QStringLiteral("dd/MM/yyyy")) : QString()));
    EdtMotivo->setText(t("dsMotivo"));
    EdtPrevenda->setText(t("dsPreVenda"));
    EdtLocalizacao->setText(t("dsLocalizacao"));
    EdtDescVista->setText(duasCasas(v("vlDescVista").toDouble()));
    EdtDescPrazo->setText(duasCasas(v("vlDescPrazo").toDouble()));
    edtComissao->setText(duasCasas(v("ComissaoCliente").toDouble()));
    m_cdMatriz = v("cdMatriz");
    m_faturaUnica = v("dsFaturaUnica").toInt();
    m_naoEmiteBoleto = v("naoEmiteBoleto").toInt();

    // Customer type, region and price table by their codes.
    EdtCdTipo->setText(t("TipCli"));
    CbBtpCli->setCurrentIndex(indicePorCodigo(CbBtpCli, v("TipCli")));
    m_ufCarregada = t("Estado");
    EdtCdRegiao->setText(t("cdRegiao"));
    CbxRegiao->setCurrentIndex(t("cdRegiao") == QLatin1String("0") ? -1 : indicePorCodigo(CbxRegiao, v("cdRegiao")));
    EdtCdTabelaPreco->setText(t("cdTabelaPreco"));
    cbxTabelaPreco->setCurrentIndex(t("cdTabelaPreco") == QLatin1String("0") ? -1 : indicePorCodigo(cbxTabelaPreco, v("cdTabelaPreco")));
    // Salesperson: codes 0 and 1 mean none.
    const QString vendedor = t("cdPessoa_1");
    EdtCdVendedor->setText(vendedor);
    CbxVendedor->setCurrentIndex(vendedor == QLatin1String("0") || vendedor == QLatin1String("1") ? -1
                                                                                                 : indicePorCodigo(CbxVendedor, vendedor));
    MskInscricaoMunic->setText(zv::cadastros::inscricaoMunicipal(db(), codigo));
    // The kind's fields show.
    RgPessoaDClick();

    // Due-day kind.
    const QString tipoVenc = t("dsPublicoPrivado");
    const int indiceVenc = tipoVenc == QLatin1String("I") ? 0
        : tipoVenc == QLatin1String("2")                  ? 1
        : tipoVenc == QLatin1String("3")                  ? 2
        : tipoVenc == QLatin1String("4")                  ? 3
                                                          : -1;
    if (indiceVenc >= 0) {
        RgTpVencimento->setItemIndex(indiceVenc);
        RgTpVencimentoClick();
    }

    ckbIsento->setChecked(v("dsIsento").toInt() == 1);
    ckRestricao->setChecked(t("dsRestricao") == QLatin1String("S"));
    CkAtacado->setChecked(t("dsAtacado") == QLatin1String("S"));
    ckbIndIEDest->setChecked(v("dsIndIEDest").toInt() == 1);
    CkVista->setChecked(t("dsVista") == QLatin1String("S"));
    EdtSUFRAMA->setText(t("dsSUFRAMA"));
    carregaContrato();
}

// --- Browse and edit modes ---

void TFrmCdCliente::HabilitaCampos(bool habilita)
{
    // The base locks the phones (a new customer's first phone is typed here, NovoRegistro unlocks it).
    TFrmCdPessoa::HabilitaCampos(habilita);
    // The kind's frame keeps its caption lit: the form base locks its options alone.
    RgPessoaD->setEnabled(true);
    // The due days follow the data page.
    RgTpVencimento->setEnabled(habilita);
    for (QLineEdit* e : {EdtDias, EdtDia2})
        e->setReadOnly(!habilita);
    SBtnCep->setEnabled(habilita);
    // "Não contribuinte" opens with a change of the state registration.
    ckbIndIEDest->setEnabled(false);
    // The contract is edited with the rest of the customer.
    habilitaContrato(habilita);
}

void TFrmCdCliente::NovoRegistro()
{
    m_preenchendo = false;
    preencheVendedores();
    LblClienteVenc->setText(QStringLiteral("Cliente -> "));
    // Active, the first phone typed here, natural person, the proposed code, today's dates.
    novaPessoa(0);
    ckbIsento->setChecked(false);
    RgPessoaDClick();
    CbBtpCli->setCurrentIndex(CbBtpCli->count() > 0 ? 0 : -1);
    EdtCdTipo->setText(CbBtpCli->currentData().toString());
    CbxRegiao->setCurrentIndex(CbxRegiao->count() > 0 ? 0 : -1);
    EdtCdRegiao->setText(CbxRegiao->currentData().toString());
    cbxTabelaPreco->setCurrentIndex(-1);
    EdtCdTabelaPreco->setText(QStringLiteral("0"));
    RgTpVencimento->setItemIndex(0);
    RgTpVencimentoClick();
    EdtDias->setText(QStringLiteral("0"));
    for (QLineEdit* e : {EdtDescVista, EdtDescPrazo, edtComissao})
        e->setText(QStringLiteral("0,00"));
    CbxCidade->setEnabled(true);
    EdtLimite->setText(EstadoLogin().nrLimiteCredito.formata(2));
    m_cdMatriz = QVariant();
    m_faturaUnica = 0;
    m_naoEmiteBoleto = 0;
    // A new customer buys in cash only: buying on term is granted later, by a change of the
    // customer, never by a registration that forgot to untick the box.
    CkVista->setChecked(true);
    CkVista->setEnabled(false);
    novoContrato();
    m_preenchendo = true;
    focaNomeOuDias();
}

void TFrmCdCliente::BtnMdAlterarClick()
{
    TFrmCdPessoa::BtnMdAlterarClick();
    if (Status != Alterar)
        return;
    m_cnpjAntes = zv::documento::caracteres(MskCgc->text());
    m_cpfAntes = zv::documento::caracteres(MskCpf->text());
    // The protection as stored now: another station may have set it since the list was read.
    if (zv::cadastros::clientes::protegido(valorAtual(QStringLiteral("Código")).toInt())) {
        zv::mensagens().avisa(QStringLiteral("Este cliente não pode ser alterado!"));
        BtnMdCancelarClick();
        return;
    }
    preencheVendedores();
    m_antes = dadosDigitados()->valoresSped();
    CbxEstado->setEnabled(true);
    focaNomeOuDias();
}

void TFrmCdCliente::BtnMdCancelarClick()
{
    TFrmCdPessoa::BtnMdCancelarClick();
    preencheVendedores();
}

void TFrmCdCliente::PgCtrolMdCadastroChange()
{
    QWidget* pagina = PgCtrolMdCadastro->currentWidget();
    if (pagina == TBSheetMdCadastroConsulta && editando()) {
        // What is being typed stays: the list is read again without leaving the edit.
        AtualizaConsulta();
        if (edtConsulta->isEnabled() && edtConsulta->isVisible()) {
            edtConsulta->selectAll();
            edtConsulta->setFocus();
        }
        return;
    }
    TFrmCdPessoa::PgCtrolMdCadastroChange();
    if (pagina == TBSheetMdCadastroConsulta && dtData1->isVisible())
        dtData1->setFocus();
    if ((pagina == TBSheetVencimentos || pagina == TBSheetContratos) && !editando()) {
        // The due days of the current row, browsing.
        TrataBotoesPadrao(this, Padrao);
        Status = Padrao;
        if (temRegistroAtual())
            CarregaRegistro();
        HabilitaCampos(false);
    }
    if (pagina == TBSheetMdCadastroDados || pagina == TBSheetVencimentos)
        focaNomeOuDias();
    if (pagina == TBSheetRelatorios) {
        ComboBox2->setFocus();
        BtnMdImprimir->setEnabled(true);
    }
}

// --- Save and delete ---

std::unique_ptr<zv::cadastros::TDadosCadastroPessoa> TFrmCdCliente::novosDados() const
{
    return std::make_unique<zv::cadastros::TDadosCliente>();
}

void TFrmCdCliente::leProprios(zv::cadastros::TDadosCadastroPessoa& dados) const
{
    auto& d = static_cast<zv::cadastros::TDadosCliente&>(dados);
    auto& p = d.pessoa;
    p.dsTipoRecebimento = EdtFormaReceb->text();
    p.vlComissao = edtComissao->text();
    p.naoContribuinte = ckbIndIEDest->isChecked();
    p.dsSUFRAMA = EdtSUFRAMA->text();
    // The city list is not editable: a chosen item is a city of the list.
    d.cidadeSelecionada = CbxCidade->currentIndex() >= 0;
    d.cdCodigo = EdtCdTipo->text();
    static const char* tipos[] = {"I", "2", "3", "4"};
    const int tipo = RgTpVencimento->ItemIndex();
    d.dsPublicoPrivado = QString::fromLatin1(tipos[tipo >= 0 && tipo < 4 ? tipo : 0]);
    d.limite = EdtLimite->text();
    d.nrDiaVenc = EdtDias->text().trimmed().isEmpty() ? QStringLiteral("0") : EdtDias->text();
    d.nrDiaVenc2 = EdtDia2->text().trimmed().isEmpty() ? QStringLiteral("0") : EdtDia2->text();
    d.cdRegiao = EdtCdRegiao->text();
    d.regiao = CbxRegiao->currentText();
    d.cdTabelaPreco = EdtCdTabelaPreco->text();
    // The code of the salesperson shown, however he came to be chosen.
    d.cdVendedor = CbxVendedor->currentIndex() >= 0 ? CbxVendedor->currentData().toString() : QString();
    d.vendedor = CbxVendedor->currentText();
    d.dsMotivo = EdtMotivo->text();
    d.dsLocalizacao = EdtLocalizacao->text();
    d.dsPreVenda = EdtPrevenda->text();
    d.descVista = EdtDescVista->text();
    d.descPrazo = EdtDescPrazo->text();
    d.atacado = CkAtacado->isChecked();
    d.restricao = ckRestricao->isChecked();
    d.vista = CkVista->isChecked();
    d.isento = ckbIsento->isChecked();
    d.inscricaoMunicipal = MskInscricaoMunic->text();
    d.nrCartao = EdtnrCartao->text();
    d.cdMatriz = m_cdMatriz.toString();
    d.faturaUnica = m_faturaUnica != 0;
    d.naoEmiteBoleto = m_naoEmiteBoleto != 0;
    d.cnpjAntes = m_cnpjAntes;
    d.cpfAntes = m_cpfAntes;
    d.ufCarregada = m_ufCarregada;
    d.antes = m_antes;
    if (m_contratos)
        d.contrato = contratoDaTela();
}

// A document of a wrong length raises "Número inválido" before anything is written.
zv::cadastros::TRespostaPessoa TFrmCdCliente::verificaPapel(zv::cadastros::TDadosCadastroPessoa& d)
{
    return zv::cadastros::clientes::verifica(static_cast<zv::cadastros::TDadosCliente&>(d));
}

std::optional<QString> TFrmCdCliente::perguntaDuplicidade(const zv::cadastros::TDadosCadastroPessoa& d)
{
    return zv::cadastros::clientes::perguntaDuplicidade(static_cast<const zv::cadastros::TDadosCliente&>(d));
}

void TFrmCdCliente::aposPerguntaDuplicidade(bool segue)
{
    Q_UNUSED(segue);
    // The page stays: the name or the due days take the focus.
    focaNomeOuDias();
}

zv::cadastros::pessoas::TGuardaSped TFrmCdCliente::guardaSped(const zv::cadastros::TDadosCadastroPessoa& d)
{
    if (d.novo)
        return {};
    return zv::cadastros::clientes::verificaSped(static_cast<const zv::cadastros::TDadosCliente&>(d));
}

void TFrmCdCliente::restauraDocumento(zv::cadastros::TDadosCadastroPessoa& dados)
{
    auto& d = static_cast<zv::cadastros::TDadosCliente&>(dados);
    zv::cadastros::clientes::restauraDocumento(d);
    if (d.ehJuridica())
        MskCgc->setText(d.juridica.CGC);
    else
        MskCpf->setText(d.fisica.dsCpf);
}

zv::cadastros::TCopiaPessoa TFrmCdCliente::copiaGravada(const zv::cadastros::TDadosCadastroPessoa& d) const
{
    return zv::cadastros::clientes::copia(static_cast<const zv::cadastros::TDadosCliente&>(d));
}

zv::cadastros::TRespostaPessoa TFrmCdCliente::grava(zv::cadastros::TDadosCadastroPessoa& dados)
{
    auto& d = static_cast<zv::cadastros::TDadosCliente&>(dados);
    return d.novo ? zv::cadastros::clientes::inclui(d) : zv::cadastros::clientes::altera(d);
}

bool TFrmCdCliente::podeExcluir(int codigo)
{
    if (!zv::cadastros::clientes::protegido(codigo))
        return true;
    zv::mensagens().avisa(QStringLiteral("Este cliente não pode ser excluido!"));
    BtnMdCancelarClick();
    return false;
}

zv::cadastros::TRespostaPessoa TFrmCdCliente::excluiPapel(int codigo)
{
    // The row after the deleted one (or before, for the last) is shown afterwards.
    const int linha = linhaAtual();
    const int seguinte = linha + 1 < ADOQryConsulta->rowCount() ? linha + 1 : linha - 1;
    m_proximoAposExclusao = seguinte >= 0 ? ADOQryConsulta->record(seguinte).value(QStringLiteral("Código")) : QVariant();
    const auto r =
        zv::cadastros::clientes::exclui(codigo, RgPessoaD->ItemIndex() == 0 ? QStringLiteral("F") : QStringLiteral("J"));
    m_exclusaoRecusada = r.tipo == zv::cadastros::TRespostaPessoa::Tipo::Recusa;
    return r;
}

void TFrmCdCliente::aposExclusao(bool ok)
{
    Q_UNUSED(ok);
    if (m_exclusaoRecusada)
        return;
    EdtNome->setFocus();
    EdtCodigo->setText(m_proximoAposExclusao.toString());
    AtualizaConsulta(m_proximoAposExclusao);
}

void TFrmCdCliente::MostraFalha(bool exclusao, const std::exception& erro)
{
    if (exclusao)
        zv::mensagens().erro(falhaExclusao());
    else if (Status == Novo)
        zv::mensagens().erro(QStringLiteral("Não foi possivel salvar os dados!\rMotivo: ") + zv::mensagemDe(erro));
    else
        zv::mensagens().erro(QStringLiteral("Não foi possivel alterar os dados!"));
}

#include "moc_CdCliente.cpp"
