#include "people/pessoas/TelaPessoa.h"

#include "people/pessoas/CamposPessoa.h"
#include "people/pessoas/CidadesEstado.h"
#include "dialogs/telas/CdTelefone.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Consulta.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using zv::db::Consulta;

TFrmCdPessoa::TFrmCdPessoa(QWidget* parent)
    : TFrmCdParametro(parent)
{
}

void TFrmCdPessoa::ligaLista(const QString& permissao, bool titulosClicaveis)
{
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);
    defineCampoChave(QStringLiteral("Código"));
    definePermissao(permissao);
    connect(ADOQryConsulta, &QAbstractItemModel::modelReset, this, [this] { ajustaColunasLista(); });
    if (!titulosClicaveis)
        return;
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            zv::guardado(this, [this](int c) { DBGrid1TitleClick(c); }));
}

void TFrmCdPessoa::DBGrid1TitleClick(int coluna) { Q_UNUSED(coluna); }

void TFrmCdPessoa::TBSheetMdCadastroConsultaEnter()
{
    TFrmCdParametro::TBSheetMdCadastroConsultaEnter();
    if (m_imprimeLista)
        BtnMdImprimir->setEnabled(true);
}

// --- Fields ---

void TFrmCdPessoa::criaCodigo(QWidget* pagina)
{
    EdtCodigo = zv::cadastros::edit(pagina, "EdtCodigo", 0);
    EdtCodigo->setProperty("somenteLeitura", true);
    EdtCodigo->setReadOnly(true);
}

void TFrmCdPessoa::criaEstadoCidade(QWidget* pagina)
{
    CbxEstado = zv::cadastros::combo(pagina, "CbxEstado");
    CbxCidade = zv::cadastros::combo(pagina, "CbxCidade", QStringLiteral("Municípios do estado selecionado"));
    // A city outside the list may be typed: it is kept with an empty municipality code.
    CbxCidade->setEditable(true);
    CbxCidade->lineEdit()->setMaxLength(40);
    CbxCidade->setInsertPolicy(QComboBox::NoInsert);
    EdtCdMunicipio = zv::cadastros::edit(pagina, "EdtCdMunicipio", 0);
    EdtCdMunicipio->setVisible(false);
}

void TFrmCdPessoa::criaTelefones(QWidget* pagina, bool digitavel, bool comTipo)
{
    CbxTelefone = zv::cadastros::combo(pagina, "CbxTelefone");
    if (digitavel) {
        CbxTelefone->setEditable(true);
        CbxTelefone->lineEdit()->setMaxLength(15);
    }
    EdtRamal = zv::cadastros::edit(pagina, "EdtRamal", 4);
    if (comTipo)
        EdtTipoTel = zv::cadastros::edit(pagina, "EdtTipoTel", 20);
    SBtnTelefone = zv::cadastros::botaoFerramenta(pagina, "SBtnTelefone", QStringLiteral("Cadastro de Telefones"));
    SBtnTelefone->setText(QStringLiteral("..."));
}

void TFrmCdPessoa::ligaCidades()
{
    m_cidades = new zv::cadastros::TCidadesEstado(CbxEstado, CbxCidade, EdtCdMunicipio);
    // A state registered in another window shows when the user comes back.
    registraListaAuxiliar(CbxEstado, [this] { preencheEstados(); });
}

void TFrmCdPessoa::preencheEstados(bool nenhum)
{
    const QSignalBlocker s(CbxEstado);
    CbxEstado->clear();
    Consulta q(db(), QStringLiteral("SELECT dsUf AS Estado FROM Estado ORDER BY dsUf"));
    PreencheLista(q, CbxEstado);
    if (nenhum)
        CbxEstado->setCurrentIndex(-1);
}

// --- Phones ---

void TFrmCdPessoa::SBtnTelefoneClick()
{
    TFrmCdTelefone::FormQueChamamouC(EdtCodigo->text());
    TFrmCdTelefone::FormQueChamamouN(EdtNome->text());
    TFrmCdTelefone::abre(this);
}

void TFrmCdPessoa::travaTelefones(bool habilita)
{
    CbxTelefone->setEnabled(!habilita);
    CbxTelefone->setEditable(false);
    for (QLineEdit* e : {EdtRamal, EdtTipoTel}) {
        if (!e)
            continue;
        e->setEnabled(!habilita);
        e->setReadOnly(true);
    }
    SBtnTelefone->setEnabled(!habilita);
}

void TFrmCdPessoa::liberaPrimeiroTelefone()
{
    CbxTelefone->clear();
    CbxTelefone->setEnabled(true);
    CbxTelefone->setEditable(true);
    CbxTelefone->lineEdit()->setMaxLength(15);
    for (QLineEdit* e : {EdtRamal, EdtTipoTel}) {
        if (!e)
            continue;
        e->setEnabled(true);
        e->setReadOnly(false);
    }
}

void TFrmCdPessoa::mostraTelefoneEscolhido()
{
    if (Status == Novo)
        return; // a new person's first phone is typed, not chosen
    zv::cadastros::mostraTelefone(CbxTelefone, EdtRamal, EdtTipoTel, CbxTelefone->currentIndex());
}

void TFrmCdPessoa::recarregaTelefones()
{
    if (!editando())
        zv::cadastros::carregaTelefones(CbxTelefone, EdtRamal, EdtTipoTel, valorAtual(QStringLiteral("Código")));
}

// --- What the save reads ---

zv::cadastros::TEnderecoPessoa TFrmCdPessoa::enderecoDigitado(QLineEdit* numero, bool aparaCidade) const
{
    const QString cidade = aparaCidade ? CbxCidade->currentText().trimmed() : CbxCidade->currentText();
    return {EdtEndereco->text(), numero ? numero->text() : QString(), EdtComplemento->text(), SoDigitos(EdtCep->text()),
            EdtBairro->text(),   cidade,                               EdtCdMunicipio->text(), CbxEstado->currentText()};
}

bool TFrmCdPessoa::cidadeDaLista(bool aparaCidade) const
{
    const QString cidade = aparaCidade ? CbxCidade->currentText().trimmed() : CbxCidade->currentText();
    return CbxCidade->findText(cidade, Qt::MatchFixedString) >= 0;
}

zv::cadastros::TTelefonePessoa TFrmCdPessoa::telefoneDigitado() const
{
    return {CbxTelefone->currentText(), EdtRamal->text(), EdtTipoTel ? EdtTipoTel->text() : QString()};
}

// --- Showing a row, the list, failures ---

void TFrmCdPessoa::mostraLinha(const QString& sql, const QVariant& codigo, std::initializer_list<QLineEdit*> campos,
                               QLineEdit* data)
{
    Consulta q(db(), sql);
    q.param(QStringLiteral("CDPESSOA"), codigo);
    q.executa();
    const bool achou = q.proxima();
    int i = 0;
    for (QLineEdit* e : campos) {
        e->setText(!achou ? QString() : e == data ? zv::cadastros::dataDe(q.valor(i)) : q.valor(i).toString());
        ++i;
    }
}

QString TFrmCdPessoa::sqlFisica()
{
    return QStringLiteral("SELECT S.dsCpf, S.dsIdentidade, S.dtNascimento, S.dsNaturalidade FROM P_Fisica S "
                          "WHERE S.cdPessoa = :CDPESSOA");
}

QString TFrmCdPessoa::sqlJuridica()
{
    return QStringLiteral("SELECT J.CGC, J.dsInscricaoEstadual, J.nmRazao, J.nmContato, J.dsTelefContato, J.dsRamalContato "
                          "FROM P_Juridica J WHERE J.cdPessoa = :CDPESSOA");
}

bool TFrmCdPessoa::colunaOrdenavel(int coluna)
{
    if (ADOQryConsulta->record().fieldName(coluna).compare(QStringLiteral("dsMemo"), Qt::CaseInsensitive) != 0)
        return true;
    zv::mensagens().informa(QStringLiteral("Não e possivel ordenar por Campos do Tipo BLOB E MEMO ,favor selecionar outra "
                                           "coluna com tipo diferente !"));
    return false;
}

bool TFrmCdPessoa::releListaEmEdicao()
{
    if (PgCtrolMdCadastro->currentWidget() != TBSheetMdCadastroConsulta || !editando())
        return false;
    AtualizaConsulta();
    return true;
}

void TFrmCdPessoa::MostraFalha(bool exclusao, const std::exception& erro)
{
    Q_UNUSED(erro);
    if (exclusao)
        zv::mensagens().erro(falhaExclusao());
    else if (Status == Novo)
        zv::mensagens().erro(QStringLiteral("Não foi possivel salvar os dados!"));
    else
        zv::mensagens().erro(QStringLiteral("Não foi possivel alterar os dados!"));
}
