#include "people/funcionarios/CdFuncionario.h"
#include "people/pessoas/LeituraPessoa.h"
#include "domain/pessoas/DAOPessoa.h"

#include "people/funcionarios/AlteraVendedor.h"
#include "people/funcionarios/DataOpcional.h"
#include "people/funcionarios/RelFuncionario.h"
#include "people/pessoas/CamposPessoa.h"
#include "people/pessoas/RegistroPessoa.h"
#include "people/parametros/CamposParametros.h"
#include "dialogs/telas/CdTelefone.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/session/Permissoes.h"
#include "frame/util/FuncoesTexto.h"
#include "frame/util/Validacao.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using zv::cadastros::CampoFiltroFuncionario;
using zv::cadastros::TDadosFuncionario;
using zv::cadastros::TRespostaFuncionario;
using zv::cadastros::duasCasas;
using zv::cadastros::hojeEstacao;
using zv::db::Consulta;
namespace funcionarios = zv::cadastros::funcionarios;

namespace {

// The list columns the grid shows, in this order, with their titles.
struct ColunaVisivel {
    const char* campo;
    const char* titulo;
};
const ColunaVisivel colunasVisiveis[] = {
    {"Código", "Código"},           {"Funcionario", "Funcionario"}, {"Cargo", "Cargo"},
    {"vlSalario", "Salário"},       {"Endereço", "Endereço"},       {"Complemento", "Complemento"},
    {"Bairro", "Bairro"},           {"Cidade", "Cidade"},           {"CEP", "CEP"},
    {"Estado", "Estado"},           {"vlDesconto", "Desconto máximo (%)"}, {"vlComissao", "Com Varejo"},
    {"vlComAtacado", "Com Atacado"}, {"cdSetor", "Cód. Setor"},     {"dsSetor", "Setor"},
    {"obs", "Observações"},         {"nmCargo", "Cargo"},
};

// The item whose data is the code, -1 when none.
int indicePorCodigo(const QComboBox* c, const QVariant& codigo)
{
    if (codigo.isNull())
        return -1;
    const QString procurado = codigo.toString();
    for (int i = 0; i < c->count(); ++i)
        if (c->itemData(i).toString() == procurado)
            return i;
    return -1;
}

// Fills a combo with the names of a query's rows (first column) and their codes (second) as item
// data, keeping the chosen item when it is still there.
void preencheNomes(QComboBox* c, const QSqlDatabase& db, const QString& sql)
{
    const QVariant escolhido = c->currentIndex() >= 0 ? c->currentData() : QVariant();
    const QSignalBlocker sem(c);
    c->clear();
    Consulta q(db, sql);
    q.executa();
    while (q.proxima())
        c->addItem(q.valor(0).toString(), q.valor(1));
    c->setCurrentIndex(indicePorCodigo(c, escolhido));
}

QDate dataDoCampo(const QVariant& v)
{
    const QDateTime m = zv::db::momentoDe(v);
    return m.isValid() ? m.date() : QDate();
}

// The value format rule of the value fields: two decimals, an empty text reads 0.
QString valorFormatado(const QString& texto) { return duasCasas(zv::cadastros::numeroDe(texto)); }

} // namespace

TFrmCdFuncionarios::TFrmCdFuncionarios(QWidget* parent)
    : TFrmCdParametro(parent)
{
    setObjectName(QStringLiteral("FrmCdFuncionarios"));
    setWindowTitle(QStringLiteral("Cadastro de Funcionários"));
    m_descontoSetor = zv::cadastros::instalacaoListada(QStringLiteral("FuncionarioDescontoSetor"));
    montaDados();
    montaLista();

    defineCampoChave(QStringLiteral("Código"));
    definePermissao(QStringLiteral("13"));
    QStringList titulos = zv::cadastros::colunasFuncionarios();
    for (const ColunaVisivel& c : colunasVisiveis) {
        const int i = titulos.indexOf(QString::fromUtf8(c.campo));
        if (i >= 0)
            titulos[i] = QString::fromUtf8(c.titulo);
    }
    defineTitulos(titulos);
    DBGrid1->horizontalHeader()->setStretchLastSection(false);

    const auto guardado = [this](auto f) { return zv::guardado(this, f); };
    connect(ADOQryConsulta, &QAbstractItemModel::modelReset, this, [this] { ajustaColunasLista(); });
    connect(RGAtvInatv, &TGrupoOpcoes::clicado, this, guardado([this] { RGAtvInatvClick(); }));
    connect(SBtnTelefone, &QToolButton::clicked, this, guardado([this] { SBtnTelefoneClick(); }));
    connect(CbxTelefone, &QComboBox::activated, this, guardado([this] { CbxTelefoneClick(); }));
    HabilitaCampos(false);
}

QSize TFrmCdFuncionarios::sizeHint() const { return {1020, 640}; }

void TFrmCdFuncionarios::FormCreate()
{
    TFrmCdParametro::FormCreate();
    CmbConsulta->setCurrentIndex(int(CampoFiltroFuncionario::Nome));
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);
    preencheEstados();
    preencheCargosSetores();
    // A state, position or sector registered in another window shows when the user comes back.
    registraListaAuxiliar(CbxEstado, [this] { preencheEstados(); });
    registraListaAuxiliar(CbxCargo, [this] { preencheCargosSetores(); });
    registraListaAuxiliar(CbxSetor, [this] { preencheCargosSetores(); });
    // The maximum discount and the sector, for the installations listed in the setting.
    for (QWidget* w : std::initializer_list<QWidget*>{LblDesconto, EdtDesconto, LblSetor, CbxSetor})
        w->setVisible(m_descontoSetor);
    if (CbxCargo->count() == 0)
        zv::mensagens().informa(QStringLiteral("Para cadastrar os funcionários você deverá cadastrar primeiro pelo menos um Cargo!"
                                               "\r \rAcesse o menu de cadastro e selecione a opção Parametros e em seguida "
                                               "Cargos dos Funcionários"));
    {
        const QSignalBlocker sem(edtConsulta);
        edtConsulta->setText(QStringLiteral("%"));
    }
    AtualizaConsulta();
    edtConsulta->selectAll();
    edtConsulta->setFocus();
}

void TFrmCdFuncionarios::FormActivate()
{
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroConsulta) {
        edtConsulta->setFocus();
        edtConsulta->setText(QStringLiteral("%"));
        edtConsulta->selectAll();
        return;
    }
    // Back from the phone registry: the employee's phones again.
    if (!editando())
        carregaTelefones(valorAtual(QStringLiteral("Código")));
}

void TFrmCdFuncionarios::Help1Click()
{
    TFrmCdParametro::Help1Click();
    AbreAjuda(5);
}

// --- Lists ---

void TFrmCdFuncionarios::preencheEstados()
{
    preencheNomes(CbxEstado, db(), QStringLiteral("SELECT dsUf, dsUf FROM Estado ORDER BY dsUf"));
}

void TFrmCdFuncionarios::preencheCargosSetores()
{
    preencheNomes(CbxCargo, db(), QStringLiteral("SELECT nmCargo, cdCargo FROM Cargo ORDER BY nmCargo, cdCargo"));
    preencheNomes(CbxSetor, db(), QStringLiteral("SELECT dsSetor, cdSetor FROM Setor ORDER BY dsSetor, cdSetor"));
}

void TFrmCdFuncionarios::carregaTelefones(const QVariant& codigo)
{
    CbxTelefone->clear();
    EdtRamal->clear();
    if (codigo.isNull())
        return;
    for (const zv::cadastros::TTelefonePessoa& t : zv::cadastros::leitura::telefones(db(), codigo))
        CbxTelefone->addItem(t.nmTelefone, t.dsRamal);
    if (CbxTelefone->count() > 0) {
        CbxTelefone->setCurrentIndex(0);
        CbxTelefoneClick();
    }
}

void TFrmCdFuncionarios::CbxTelefoneClick()
{
    const int i = CbxTelefone->currentIndex();
    EdtRamal->setText(i >= 0 ? CbxTelefone->itemData(i).toString() : QString());
}

void TFrmCdFuncionarios::SBtnTelefoneClick()
{
    TFrmCdTelefone::FormQueChamamouC(EdtCodigo->text());
    TFrmCdTelefone::FormQueChamamouN(EdtNome->text());
    TFrmCdTelefone::abre(this);
}

// --- The list page ---

void TFrmCdFuncionarios::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    cdAlteraVend.clear();
    zv::cadastros::FiltroFuncionarios f;
    f.campo = campoFiltro;
    f.texto = texto;
    f.situacao = std::max(0, RGAtvInatv->ItemIndex());
    m_consulta = zv::cadastros::consultaFuncionarios(f);
    m_consulta.preparaEm(consulta);
}

void TFrmCdFuncionarios::ajustaColunasLista()
{
    QStringList colunas;
    for (const ColunaVisivel& v : colunasVisiveis)
        colunas << QString::fromUtf8(v.campo);
    zv::cadastros::mostraColunasLista(DBGrid1, ADOQryConsulta->record(), colunas);
}

void TFrmCdFuncionarios::RGAtvInatvClick() { AtualizaConsulta(); }

void TFrmCdFuncionarios::DBGrid1DrawColumnCell(QStyleOptionViewItem& opcao, const QModelIndex& indice)
{
    TFrmCdParametro::DBGrid1DrawColumnCell(opcao, indice);
    const QSqlRecord r = ADOQryConsulta->record(indice.row());
    // Inactive employees in red.
    if (r.value(QStringLiteral("dsAtivo")).toString() == QLatin1String("N"))
        opcao.palette.setColor(QPalette::Text, Qt::red);
    // The salary as money, the same on both engines.
    if (r.fieldName(indice.column()).compare(QStringLiteral("vlSalario"), Qt::CaseInsensitive) == 0) {
        const QVariant v = indice.data();
        opcao.text = v.isNull() ? QString() : zv::Currency::deVariant(v).formata(2);
        opcao.displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
}

void TFrmCdFuncionarios::TBSheetMdCadastroConsultaEnter()
{
    TFrmCdParametro::TBSheetMdCadastroConsultaEnter();
    BtnMdImprimir->setEnabled(true);
    edtConsulta->setFocus();
}

void TFrmCdFuncionarios::PgCtrolMdCadastroChange()
{
    QWidget* pagina = PgCtrolMdCadastro->currentWidget();
    if (pagina == TBSheetMdCadastroConsulta && editando()) {
        // What is being typed stays: the list is read again without leaving the edit.
        AtualizaConsulta();
        edtConsulta->selectAll();
        edtConsulta->setFocus();
        return;
    }
    TFrmCdParametro::PgCtrolMdCadastroChange();
}

// --- The data page ---

void TFrmCdFuncionarios::CarregaCampos()
{
    const QSqlRecord r = registroAtual();
    const auto t = [&r](const char* campo) { return r.value(QString::fromUtf8(campo)).toString(); };
    const QVariant codigo = r.value(QStringLiteral("Código"));

    EdtCodigo->setText(codigo.toString());
    EdtNome->setText(t("Funcionario"));
    EdtEndereco->setText(t("Endereço"));
    EdtComplemento->setText(t("Complemento"));
    MskCep->setText(t("CEP"));
    EdtCidade->setText(t("Cidade"));
    EdtBairro->setText(t("Bairro"));
    CbxEstado->setCurrentIndex(IndiceItemLista(CbxEstado, t("Estado")));
    CbxCargo->setCurrentIndex(indicePorCodigo(CbxCargo, r.value(QStringLiteral("cdCargo"))));
    CbxSetor->setCurrentIndex(indicePorCodigo(CbxSetor, r.value(QStringLiteral("cdSetor"))));

    DtAdmissao->defineData(dataDoCampo(r.value(QStringLiteral("dtAdmissao"))));
    const QDate demissao = dataDoCampo(r.value(QStringLiteral("dtDemissao")));
    MskDemissao->setText(demissao.isValid() ? demissao.toString(QStringLiteral("dd/MM/yyyy")) : QString());

    const auto percentual = [&r](const char* campo) { return duasCasas(r.value(QString::fromLatin1(campo)).toDouble()); };
    EdtSalario->setText(percentual("vlComissao"));
    EdtComAtacado->setText(percentual("vlComAtacado"));
    EdtDesconto->setText(percentual("vlDesconto"));
    EdtRemuneracao->setText(zv::Currency::deVariant(r.value(QStringLiteral("vlSalario"))).formata(2, false));
    EdtTrabalho->setText(t("dsCarTrab"));
    EdtInss->setText(t("dsInss"));
    EdtIss->setText(t("dsIss"));
    EdtPai->setText(t("nmPai"));
    EdtMae->setText(t("nmMae"));
    EdtCivil->setText(t("dsEstCivil"));
    MemoObs->setPlainText(t("obs"));
    CkbAtivosD->setChecked(t("dsAtivo") == QLatin1String("S"));

    // The natural-person row: every employee's, and nothing of the previous one when it is missing.
    const zv::cadastros::TDadosFisica f = zv::cadastros::leitura::fisica(db(), codigo);
    MskCpf->setText(f.dsCpf);
    EdtIdentidade->setText(f.dsIdentidade);
    DtNascimento->defineData(QDate::fromString(f.dtNascimento, QStringLiteral("dd/MM/yyyy")));
    EdtNaturalidade->setText(f.dsNaturalidade);

    cdAlteraVend.clear();
    carregaTelefones(codigo);
}

void TFrmCdFuncionarios::LimpaCampos()
{
    TFrmCdParametro::LimpaCampos();
    DtNascimento->defineData({});
    DtAdmissao->defineData({});
    CbxTelefone->clear();
}

void TFrmCdFuncionarios::HabilitaCampos(bool habilita)
{
    TFrmCdParametro::HabilitaCampos(habilita);
    // The phones are kept by the phone registry: reachable while browsing a saved employee only.
    CbxTelefone->setEnabled(!habilita);
    EdtRamal->setEnabled(!habilita);
    SBtnTelefone->setEnabled(!habilita);
}

void TFrmCdFuncionarios::NovoRegistro()
{
    CbxTelefone->clear();
    EdtRamal->clear();
    preencheEstados();
    preencheCargosSetores();
    for (QComboBox* c : {CbxEstado, CbxCargo, CbxSetor})
        c->setCurrentIndex(-1);
    CkbAtivosD->setChecked(true);
    CkbAtivosD->setEnabled(false);
    DtAdmissao->defineData(hojeEstacao());
    DtNascimento->defineData(hojeEstacao());
    EdtCodigo->setText(QString::number(TDAOPessoa::codigoProposto(db())));
    for (QLineEdit* e : {EdtSalario, EdtComAtacado, EdtRemuneracao, EdtDesconto})
        e->setText(QStringLiteral("0,00"));
    EdtNome->setFocus();
}

void TFrmCdFuncionarios::BtnMdAlterarClick()
{
    TFrmCdParametro::BtnMdAlterarClick();
    if (Status != Alterar)
        return;
    // The lists read again; the shown state, position and sector stay chosen.
    const QString uf = CbxEstado->currentText().left(2);
    preencheEstados();
    CbxEstado->setCurrentIndex(IndiceItemLista(CbxEstado, uf));
    preencheCargosSetores();
    EdtNome->setFocus();
}

// --- Save, delete and print ---

TDadosFuncionario TFrmCdFuncionarios::dadosFuncionario() const
{
    TDadosFuncionario d;
    d.novo = Status == Novo;
    d.cdPessoa = EdtCodigo->text().toInt();
    d.nome = EdtNome->text().trimmed();
    d.cdCargo = CbxCargo->currentData().toInt();
    d.cargo = CbxCargo->currentText();
    if (CbxSetor->currentIndex() >= 0)
        d.cdSetor = CbxSetor->currentData().toInt();
    d.ativo = CkbAtivosD->isChecked();
    d.dtCadastro = hojeEstacao();
    d.nascimento = DtNascimento->data();
    d.admissao = DtAdmissao->data();
    d.demissao = MskDemissao->text();
    d.comissaoVarejo = EdtSalario->text();
    d.comissaoAtacado = EdtComAtacado->text();
    d.salario = EdtRemuneracao->text();
    d.desconto = EdtDesconto->text();
    d.comDesconto = m_descontoSetor;
    d.cpf = SoDigitos(MskCpf->text());
    d.identidade = EdtIdentidade->text();
    d.naturalidade = EdtNaturalidade->text();
    d.carteiraTrabalho = EdtTrabalho->text();
    d.inss = EdtInss->text();
    d.iss = EdtIss->text();
    d.pai = EdtPai->text();
    d.mae = EdtMae->text();
    d.estadoCivil = EdtCivil->text();
    d.obs = MemoObs->toPlainText();
    d.endereco = EdtEndereco->text();
    d.complemento = EdtComplemento->text();
    d.cep = SoDigitos(MskCep->text());
    d.bairro = EdtBairro->text();
    d.cidade = EdtCidade->text();
    d.uf = CbxEstado->currentText();
    return d;
}

bool TFrmCdFuncionarios::ValidaCampos()
{
    const QString cpf = SoDigitos(MskCpf->text());
    if (!cpf.isEmpty() && !ValidaCPF(cpf)) {
        zv::mensagens().informa(QStringLiteral("CPF invalido redigite ou deixe em branco!"));
        // The typed number stays, selected, to be corrected or retyped.
        MskCpf->setFocus();
        MskCpf->selectAll();
        return false;
    }
    for (QLineEdit* e : {EdtSalario, EdtComAtacado, EdtDesconto})
        if (e->text().trimmed().isEmpty())
            e->setText(valorFormatado(e->text()));
    if (!TFrmCdParametro::ValidaCampos())
        return false;
    TDadosFuncionario d = dadosFuncionario();
    if (!d.novo && !verificaVendedor(d))
        return false;
    m_dados = d;
    return true;
}

bool TFrmCdFuncionarios::verificaVendedor(TDadosFuncionario& d)
{
    d.novoVendedor.reset();
    cdAlteraVend.clear();
    if (d.ativo && funcionarios::ehCargoVendedor(d.cargo))
        return true;
    if (!d.ativo && !zv::mensagens().pergunta(funcionarios::perguntaInativo()))
        return false;
    const int clientes = funcionarios::clientesDoVendedor(d.cdPessoa);
    if (clientes == 0)
        return true;
    if (!zv::mensagens().pergunta(funcionarios::perguntaSubstituicao(clientes, EdtNome->text())))
        return false;
    TfrmAlteraVendedor dialogo(this, EdtNome->text(), EdtCodigo->text());
    dialogo.lblInf->setText(QStringLiteral("Quantidade de clientes afetados com esta mudança: %1").arg(clientes));
    dialogo.exec();
    cdAlteraVend = dialogo.cdAlteraVend();
    if (cdAlteraVend.isEmpty())
        return false;
    // The customers move inside the change's own transaction.
    d.novoVendedor = cdAlteraVend.toInt();
    return true;
}

QVariant TFrmCdFuncionarios::Salva()
{
    const TRespostaFuncionario r = m_dados.novo ? funcionarios::inclui(m_dados) : funcionarios::altera(m_dados);
    // The code taken (or tried) stays in the field.
    EdtCodigo->setText(QString::number(m_dados.cdPessoa));
    if (!r.ok) {
        // What was typed stays for another try.
        zv::mensagens().erro(r.mensagem);
        return {};
    }
    zv::mensagens().informa(r.mensagem);
    return m_dados.cdPessoa;
}

bool TFrmCdFuncionarios::Exclui()
{
    const int codigo = valorAtual(QStringLiteral("Código")).toInt();
    if (!zv::mensagens().perguntaPadrao(QStringLiteral("Confirma a exclusão deste funcionário?"), zv::Mensagens::Botao::Nao))
        return false;
    const TRespostaFuncionario r = funcionarios::exclui(codigo);
    if (r.ok)
        zv::mensagens().informa(r.mensagem);
    else
        zv::mensagens().erro(r.mensagem);
    // Either way the list is read again and shows its first row.
    EdtNome->setFocus();
    AtualizaConsulta();
    BtnMdPrimeiroClick();
    return r.ok;
}

void TFrmCdFuncionarios::MostraFalha(bool exclusao, const std::exception& erro)
{
    if (exclusao)
        zv::mensagens().erro(QStringLiteral("Você não pode excluir este funcionário!"));
    else if (Status == Novo)
        zv::mensagens().erro(QStringLiteral("Não foi possivel salvar os dados! ") + zv::mensagemDe(erro));
    else
        zv::mensagens().erro(QStringLiteral("Não foi possivel alterar os dados! ") + zv::mensagemDe(erro));
}

void TFrmCdFuncionarios::BtnMdImprimirClick()
{
    if (VerificaPermissao(QStringLiteral("13"), QStringLiteral("I")) == QLatin1String("N"))
        return;
    TFrmRelFuncionario rel(m_consulta);
    rel.Preview();
}
