#include "people/clientes/CdCliente.h"
#include "people/clientes/ConsultaClientes.h"
#include "domain/pessoas/DAOPessoa.h"

#include "people/parametros/CamposParametros.h"
#include "people/pessoas/CamposPessoa.h"
#include "people/pessoas/CidadesEstado.h"
#include "dialogs/telas/CdTelefone.h"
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
using zv::db::Consulta;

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

// Fills a combo with the names of a query's rows (first column), their codes (second) as item data.
void preencheNomes(QComboBox* c, const QSqlDatabase& db, const QString& sql)
{
    c->clear();
    Consulta q(db, sql);
    q.executa();
    while (q.proxima())
        c->addItem(q.valor(0).toString(), q.valor(1));
    c->setCurrentIndex(-1);
}


} // namespace

TFrmCdCliente::TFrmCdCliente(QWidget* parent)
    : TFrmCdParametro(parent)
{
    setObjectName(QStringLiteral("FrmCdCliente"));
    setWindowTitle(QStringLiteral("Cadastro de Clientes"));
    m_contratos = zv::cadastros::instalacaoListada(QStringLiteral("ClienteContratos"));
    montaDados();
    montaVencimentos();
    montaLista();
    montaContratos();
    ligaRegrasCampos();

    defineCampoChave(QStringLiteral("Código"));
    definePermissao(QStringLiteral("11"));
    QStringList titulos = zv::cadastros::colunasClientes(m_contratos);
    titulos.replace(titulos.indexOf(QStringLiteral("nrNumero")), QStringLiteral("Número"));
    defineTitulos(titulos);
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);

    const auto guardado = [this](auto f) { return zv::guardado(this, f); };
    const auto conta = [this] { LblListados->setText(QStringLiteral("Listados --> %1").arg(ADOQryConsulta->rowCount())); };
    connect(ADOQryConsulta, &QAbstractItemModel::modelReset, this, [this, conta] {
        ajustaColunasLista();
        conta();
    });
    connect(ADOQryConsulta, &QAbstractItemModel::rowsInserted, this, conta);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, guardado([this](int c) { DBGrid1TitleClick(c); }));
    for (TGrupoOpcoes* g : {RgPessoa, RGAtvInatv, RGTipoCliente})
        connect(g, &TGrupoOpcoes::clicado, this, guardado([this] { AtualizaConsulta(); }));
    connect(CkRestincao, &QCheckBox::clicked, this, guardado([this] { AtualizaConsulta(); }));
    connect(ChkBTpcliente, &QCheckBox::clicked, this, guardado([this] { ChkBTpclienteClick(); }));
    connect(CBTpCliente, &QComboBox::activated, this, guardado([this] { CBTpClienteClick(); }));
    for (QDateEdit* d : {dtData1, dtData2})
        connect(d, &QDateEdit::dateChanged, this, guardado([this] { AtualizaConsulta(); }));
    connect(SBtnTelefone, &QToolButton::clicked, this, guardado([this] { SBtnTelefoneClick(); }));
    connect(BtBtnMapa, &QPushButton::clicked, this, guardado([this] { BtBtnMapaClick(); }));
    HabilitaCampos(false);
}

QSize TFrmCdCliente::sizeHint() const { return {1060, 720}; }

void TFrmCdCliente::FormCreate()
{
    TFrmCdParametro::FormCreate();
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
    const auto lista = [this](QComboBox* c, const QString& sql) {
        const auto preenche = [this, c, sql] {
            const QSignalBlocker s(c);
            preencheNomes(c, db(), sql);
        };
        preenche();
        registraListaAuxiliar(c, preenche);
    };
    preencheVendedores();
    registraListaAuxiliar(CbxVendedor, [this] { preencheVendedores(); });
    lista(CbxRegiao, QStringLiteral("SELECT dsRegiao, cdRegiao FROM Regiao ORDER BY dsRegiao"));
    lista(cbxTabelaPreco, QStringLiteral("SELECT nmTabelaPreco, cdTabelaPreco, dsAtivo FROM TabelaPreco ORDER BY nmTabelaPreco"));
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    lista(CbxEstado, QStringLiteral("SELECT dsUf, dsUf FROM Estado ORDER BY dsUf"));
    lista(CBTpCliente, QStringLiteral("SELECT nmTipo, cdCodigo FROM TpCliente ORDER BY nmTipo"));
    lista(CbBtpCli, QStringLiteral("SELECT nmTipo, cdCodigo FROM TpCliente ORDER BY nmTipo"));
    if (CbBtpCli->count() == 0)
        zv::mensagens().informa(QStringLiteral("Para cadastrar os clients você deverá cadastrar primeiro pelo menos um Tipo para "
                                               "este cliente!\r \rAcesse o menu de cadastro, selecione Parametros e em seguida a "
                                               "opção Tipo de Cliente"));
    CmbConsulta->setCurrentIndex(int(zv::cadastros::CampoFiltroCliente::Nome));
    {
        const QSignalBlocker s(edtConsulta);
        edtConsulta->setText(QStringLiteral("%"));
    }
    preparaContratos();
    AtualizaConsulta();
    edtConsulta->selectAll();
    edtConsulta->setFocus();
}

void TFrmCdCliente::FormActivate()
{
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroConsulta) {
        if (dtData1->isVisible())
            dtData1->setFocus();
        else {
            edtConsulta->setFocus();
            edtConsulta->selectAll();
        }
        return;
    }
    // Back from the phone registry: its phones again (while editing, what is typed stays).
    if (!editando())
        carregaTelefones(valorAtual(QStringLiteral("Código")));
}

void TFrmCdCliente::Help1Click()
{
    TFrmCdParametro::Help1Click();
    AbreAjuda(1);
}

// --- The salesperson, phone and other lists ---

void TFrmCdCliente::preencheVendedores()
{
    QString sql = QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Funcionario F ON P.cdPessoa = F.cdPessoa "
                                 "INNER JOIN Cargo C ON F.cdCargo = C.cdCargo "
                                 "WHERE zv_fold(C.nmCargo) IN ('vendedor', 'atendente') AND P.Ser = 'U' ");
    // Only active salespersons are offered for new work.
    if (editando())
        sql += QStringLiteral("AND P.dsAtivo = 'S' ");
    sql += QStringLiteral("ORDER BY P.nmPessoa");
    preencheNomes(CbxVendedor, db(), sql);
    const QString codigo = EdtCdVendedor->text();
    if (codigo != QLatin1String("0") && codigo != QLatin1String("1"))
        CbxVendedor->setCurrentIndex(indicePorCodigo(CbxVendedor, codigo));
}

void TFrmCdCliente::carregaTelefones(const QVariant& codigo)
{
    zv::cadastros::carregaTelefones(CbxTelefone, EdtRamal, EdtTipoTel, codigo);
}

void TFrmCdCliente::mostraTelefone(int indice)
{
    zv::cadastros::mostraTelefone(CbxTelefone, EdtRamal, EdtTipoTel, indice);
}

void TFrmCdCliente::SBtnTelefoneClick()
{
    TFrmCdTelefone::FormQueChamamouC(EdtCodigo->text());
    TFrmCdTelefone::FormQueChamamouN(EdtNome->text());
    TFrmCdTelefone::abre(this);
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
    TFrmCdParametro::LimpaCampos();
    for (QLineEdit* e : {EdtDias, EdtDia2, EdtnrCartao})
        e->clear();
    CbxTelefone->clear();
    CbxCidade->clear();
    LblClienteVenc->setText(QStringLiteral("Cliente -> "));
    LblAtualizado->setText(QStringLiteral("Atualizado por: "));
    m_cdMatriz = QVariant();
    m_faturaUnica = 0;
    m_naoEmiteBoleto = 0;
}

void TFrmCdCliente::CarregaCampos()
{
    m_preenchendo = false;
    const auto v = [this](const char* campo) { return valorAtual(QString::fromUtf8(campo)); };
    const auto t = [&v](const char* campo) { return v(campo).toString(); };
    const QVariant codigo = v("Código");
    EdtCodigo->setText(codigo.toString());
    EdtFormaReceb->setText(t("dsTipoRecebimento"));
    EdtNumero->setText(t("nrNumero"));
    EdtNome->setText(t("Cliente"));
    EdtHomePage->setText(t("dsHomePage"));
    EdtEmail->setText(t("dsEmail"));
    EdtEmail_Danfe->setText(t("dsEmailNFe"));
    EdtnrCartao->setText(t("nrCartao"));
    LblClienteVenc->setText(QStringLiteral("Cliente -> ") + t("Cliente"));
    DtCadastro->setDate(zv::db::momentoDe(v("dtCadastro")).date());
    EdtEndereco->setText(t("Endereço"));
    EdtComplemento->setText(t("Complemento"));
    EdtCep->setText(t("CEP"));
    EdtBairro->setText(t("Bairro"));
    EdtLimite->setText(zv::Currency::deVariant(v("Limite_Crédito")).formata(2, false));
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
    m_cidades->mostra(m_ufCarregada, t("Cidade"));
    EdtCdRegiao->setText(t("cdRegiao"));
    CbxRegiao->setCurrentIndex(t("cdRegiao") == QLatin1String("0") ? -1 : indicePorCodigo(CbxRegiao, v("cdRegiao")));
    EdtCdTabelaPreco->setText(t("cdTabelaPreco"));
    cbxTabelaPreco->setCurrentIndex(t("cdTabelaPreco") == QLatin1String("0") ? -1 : indicePorCodigo(cbxTabelaPreco, v("cdTabelaPreco")));
    // Salesperson: codes 0 and 1 mean none.
    const QString vendedor = t("cdPessoa_1");
    EdtCdVendedor->setText(vendedor);
    CbxVendedor->setCurrentIndex(vendedor == QLatin1String("0") || vendedor == QLatin1String("1") ? -1
                                                                                                 : indicePorCodigo(CbxVendedor, vendedor));
    MmCliente->setPlainText(t("dsMemo"));

    // Person kind: any value but "F" is a legal person.
    const bool fisica = t("Existir") == QLatin1String("F");
    if (fisica) {
        for (QLineEdit* e : {MskCgc, MskInscricao, EdtRazao, EdtContato, EdtTelContato, EdtRamalContato})
            e->clear();
        const zv::cadastros::TDocumentosCliente doc = zv::cadastros::documentosCliente(db(), codigo, true);
        MskCpf->setText(doc.fisica.dsCpf);
        EdtIdentidade->setText(doc.fisica.dsIdentidade);
        MskNascimento->setText(doc.fisica.dtNascimento);
        EdtNaturalidade->setText(doc.fisica.dsNaturalidade);
        MskInscricao2->setText(doc.fisica.dsInscricaoEstadual);
        MskInscricaoMunic->setText(doc.inscricaoMunicipal);
    } else {
        for (QLineEdit* e : {MskCpf, MskNascimento, EdtIdentidade, EdtNaturalidade, MskInscricao2})
            e->clear();
        const zv::cadastros::TDocumentosCliente doc = zv::cadastros::documentosCliente(db(), codigo, false);
        const zv::cadastros::TDadosJuridica& j = doc.juridica;
        MskCgc->setText(j.CGC);
        MskInscricao->setText(j.dsInscricaoEstadual);
        EdtRazao->setText(j.nmRazao);
        EdtContato->setText(j.nmContato);
        EdtTelContato->setText(j.dsTelefContato);
        EdtRamalContato->setText(j.dsRamalContato);
        MskInscricaoMunic->setText(doc.inscricaoMunicipal);
    }
    RgPessoaD->setItemIndex(fisica ? 0 : 1);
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

    CkbAtivosD->setChecked(t("dsAtivo") == QLatin1String("S"));
    ckbIsento->setChecked(v("dsIsento").toInt() == 1);
    ckRestricao->setChecked(t("dsRestricao") == QLatin1String("S"));
    CkAtacado->setChecked(t("dsAtacado") == QLatin1String("S"));
    ckbIndIEDest->setChecked(v("dsIndIEDest").toInt() == 1);
    CkVista->setChecked(t("dsVista") == QLatin1String("S"));
    EdtSUFRAMA->setText(t("dsSUFRAMA"));

    carregaContrato();
    carregaTelefones(codigo);
    m_preenchendo = true;
    ckbIndIEDest->setEnabled(false);
}

// --- Browse and edit modes ---

void TFrmCdCliente::HabilitaCampos(bool habilita)
{
    TFrmCdParametro::HabilitaCampos(habilita);
    // The due days follow the data page.
    RgTpVencimento->setEnabled(habilita);
    for (QLineEdit* e : {EdtDias, EdtDia2})
        e->setReadOnly(!habilita);
    SBtnCep->setEnabled(habilita);
    // The phones are kept by the phone registry: reachable while browsing only (a new customer's
    // first phone is typed here, NovoRegistro unlocks it).
    CbxTelefone->setEnabled(!habilita);
    CbxTelefone->setEditable(false);
    for (QLineEdit* e : {EdtRamal, EdtTipoTel}) {
        e->setEnabled(!habilita);
        e->setReadOnly(true);
    }
    SBtnTelefone->setEnabled(!habilita);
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
    CkbAtivosD->setChecked(true);
    CkbAtivosD->setEnabled(false);
    ckbIsento->setChecked(false);
    // The first phone can be typed only here.
    CbxTelefone->setEnabled(true);
    CbxTelefone->setEditable(true);
    CbxTelefone->lineEdit()->setMaxLength(15);
    for (QLineEdit* e : {EdtRamal, EdtTipoTel}) {
        e->setEnabled(true);
        e->setReadOnly(false);
    }
    RgPessoaD->setItemIndex(0);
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
    EdtCodigo->setText(QString::number(TDAOPessoa::codigoProposto(db())));
    DtCadastro->setDate(hojeEstacao());
    CbxCidade->setEnabled(true);
    MskNascimento->setText(hojeEstacao().toString(QStringLiteral("dd/MM/yyyy")));
    EdtLimite->setText(EstadoLogin().nrLimiteCredito.formata(2, false));
    m_cdMatriz = QVariant();
    m_faturaUnica = 0;
    m_naoEmiteBoleto = 0;
    CkVista->setChecked(true);
    CkVista->setEnabled(false);
    novoContrato();
    m_preenchendo = true;
    focaNomeOuDias();
}

void TFrmCdCliente::BtnMdNovoClick()
{
    // NovoRegistro keeps the filling flag off until the defaults are in.
    TFrmCdParametro::BtnMdNovoClick();
}

void TFrmCdCliente::BtnMdAlterarClick()
{
    TFrmCdParametro::BtnMdAlterarClick();
    if (Status != Alterar)
        return;
    m_cnpjAntes = SoDigitos(MskCgc->text());
    m_cpfAntes = SoDigitos(MskCpf->text());
    if (valorAtual(QStringLiteral("Excluir")).toString() == QLatin1String("N")) {
        zv::mensagens().avisa(QStringLiteral("Este cliente não pode ser alterado!"));
        BtnMdCancelarClick();
        return;
    }
    preencheVendedores();
    m_antes = dadosCliente().valoresSped();
    CbxEstado->setEnabled(true);
    focaNomeOuDias();
}

void TFrmCdCliente::BtnMdCancelarClick()
{
    TFrmCdParametro::BtnMdCancelarClick();
    preencheVendedores();
}

void TFrmCdCliente::BtnMdSalvarClick() { TFrmCdParametro::BtnMdSalvarClick(); }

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
    TFrmCdParametro::PgCtrolMdCadastroChange();
    if (pagina == TBSheetMdCadastroConsulta && dtData1->isVisible())
        dtData1->setFocus();
    if ((pagina == TBSheetVencimentos || pagina == TBSheetContratos) && !editando()) {
        // The due days of the current row, browsing.
        TrataBotoesPadrao(this, Padrao);
        Status = Padrao;
        if (temRegistroAtual())
            CarregaCampos();
        HabilitaCampos(false);
    }
    if (pagina == TBSheetMdCadastroDados || pagina == TBSheetVencimentos)
        focaNomeOuDias();
    if (pagina == TBSheetRelatorios) {
        ComboBox2->setFocus();
        BtnMdImprimir->setEnabled(true);
    }
}

void TFrmCdCliente::TBSheetMdCadastroConsultaEnter()
{
    TFrmCdParametro::TBSheetMdCadastroConsultaEnter();
    BtnMdImprimir->setEnabled(true);
}

// --- Save and delete ---

zv::cadastros::TDadosCliente TFrmCdCliente::dadosCliente() const
{
    zv::cadastros::TDadosCliente d;
    d.novo = Status == Novo;
    d.cdPessoa = EdtCodigo->text().toInt();
    auto& p = d.pessoa;
    p.nmPessoa = EdtNome->text();
    p.Existir = RgPessoaD->ItemIndex() == 0 ? QStringLiteral("F") : RgPessoaD->ItemIndex() == 1 ? QStringLiteral("J") : QString();
    p.dtCadastro = DtCadastro->date();
    p.dsTipoRecebimento = EdtFormaReceb->text();
    p.ativo = CkbAtivosD->isChecked();
    p.dsMemo = MmCliente->toPlainText();
    p.dsHomePage = EdtHomePage->text();
    p.dsEmail = EdtEmail->text();
    p.dsEmailNFe = EdtEmail_Danfe->text();
    p.vlComissao = edtComissao->text();
    p.naoContribuinte = ckbIndIEDest->isChecked();
    p.dsSUFRAMA = EdtSUFRAMA->text();
    d.fisica = {SoDigitos(MskCpf->text()), EdtIdentidade->text(), MskNascimento->text(), EdtNaturalidade->text(),
                MskInscricao2->text().trimmed()};
    d.juridica = {SoDigitos(MskCgc->text()), MskInscricao->text().trimmed(), EdtRazao->text(), EdtContato->text(),
                  EdtTelContato->text(), EdtRamalContato->text()};
    d.endereco = {EdtEndereco->text(),     EdtNumero->text(),        EdtComplemento->text(),   SoDigitos(EdtCep->text()),
                  EdtBairro->text(),       CbxCidade->currentText(), EdtCdMunicipio->text(), CbxEstado->currentText()};
    d.cidadeSelecionada = CbxCidade->currentIndex() >= 0;
    if (d.novo)
        d.telefone = {CbxTelefone->currentText(), EdtRamal->text(), EdtTipoTel->text()};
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
    d.cdVendedor = EdtCdVendedor->text();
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
    return d;
}

bool TFrmCdCliente::ValidaCampos()
{
    using namespace zv::cadastros;
    TDadosCliente d = dadosCliente();
    // A document of a wrong length raises "Número inválido" before anything is written.
    if (const TRespostaCliente r = clientes::verifica(d); !r.ok()) {
        zv::cadastros::mostraResposta(*this, r);
        return false;
    }
    if (const auto pergunta = clientes::perguntaDuplicidade(d)) {
        zv::SemEnterParaTab sem;
        const bool segue = zv::mensagens().perguntaPadrao(*pergunta, zv::Mensagens::Botao::Nao);
        focaNomeOuDias();
        if (!segue)
            return false;
    }
    if (!d.novo) {
        const clientes::TGuardaSped guarda = clientes::verificaSped(d);
        if (!guarda.aviso.isEmpty()) {
            zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, guarda.aviso, QStringLiteral("Atenção"));
            if (guarda.recusada)
                return false;
            if (!guarda.pergunta.isEmpty() && zv::mensagens().pergunta(guarda.pergunta, QStringLiteral("Confirmação"))) {
                clientes::restauraDocumento(d);
                if (d.ehJuridica())
                    MskCgc->setText(d.juridica.CGC);
                else
                    MskCpf->setText(d.fisica.dsCpf);
            }
        }
    }
    m_dados = d;
    return true;
}

QVariant TFrmCdCliente::Salva()
{
    using namespace zv::cadastros;
    const TRespostaCliente r = m_dados.novo ? clientes::inclui(m_dados) : clientes::altera(m_dados);
    // The code tried (or saved) stays in the field.
    EdtCodigo->setText(QString::number(m_dados.cdPessoa));
    zv::cadastros::mostraResposta(*this, r);
    // A failure keeps the screen editing with everything typed.
    return r.ok() ? QVariant(m_dados.cdPessoa) : QVariant();
}

bool TFrmCdCliente::Exclui()
{
    using namespace zv::cadastros;
    const int codigo = valorAtual(QStringLiteral("Código")).toInt();
    if (clientes::protegido(codigo)) {
        zv::mensagens().avisa(QStringLiteral("Este cliente não pode ser excluido!"));
        BtnMdCancelarClick();
        return false;
    }
    if (!zv::mensagens().perguntaPadrao(QStringLiteral("Confirma a exclusão deste cliente?"), zv::Mensagens::Botao::Nao))
        return false;
    // The row after the deleted one (or before, for the last) is shown afterwards.
    const int linha = linhaAtual();
    const int seguinte = linha + 1 < ADOQryConsulta->rowCount() ? linha + 1 : linha - 1;
    const QVariant proximo = seguinte >= 0 ? ADOQryConsulta->record(seguinte).value(QStringLiteral("Código")) : QVariant();
    const TRespostaCliente r = clientes::exclui(codigo, RgPessoaD->ItemIndex() == 0 ? QStringLiteral("F") : QStringLiteral("J"));
    zv::cadastros::mostraResposta(*this, r);
    if (r.tipo == TRespostaCliente::Tipo::Recusa)
        return false;
    EdtNome->setFocus();
    EdtCodigo->setText(proximo.toString());
    AtualizaConsulta(proximo);
    return r.ok();
}

void TFrmCdCliente::MostraFalha(bool exclusao, const std::exception& erro)
{
    if (exclusao)
        zv::mensagens().erro(QStringLiteral("Você não pode excluir este cliente!"));
    else if (Status == Novo)
        zv::mensagens().erro(QStringLiteral("Não foi possivel salvar os dados!\rMotivo: ") + zv::mensagemDe(erro));
    else
        zv::mensagens().erro(QStringLiteral("Não foi possivel alterar os dados!"));
}
