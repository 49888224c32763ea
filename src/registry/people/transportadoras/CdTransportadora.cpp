#include "people/transportadoras/CdTransportadora.h"
#include "domain/pessoas/DAOPessoa.h"

#include "people/pessoas/CamposPessoa.h"
#include "people/pessoas/CidadesEstado.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Consulta.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using zv::cadastros::hojeEstacao;

TFrmCdTransportadora::TFrmCdTransportadora(QWidget* parent)
    : TFrmCdPessoa(parent)
{
    setObjectName(QStringLiteral("FrmCdTransportadora"));
    setWindowTitle(QStringLiteral("Cadastro de Transportadoras"));
    montaDados();
    montaLista();
    ligaRegrasCampos();
    ligaLista(QStringLiteral("110"));

    const auto guardado = [this](auto f) { return zv::guardado(this, f); };
    connect(RgPessoa, &TGrupoOpcoes::clicado, this, guardado([this] { RgPessoaClick(); }));
    connect(CkbAtivos, &QCheckBox::clicked, this, guardado([this] { AtualizaConsulta(); }));
    connect(CmbConsulta, &QComboBox::activated, this, guardado([this] { CmbConsultaChange(); }), Qt::DirectConnection);
    HabilitaCampos(false);
}

QSize TFrmCdTransportadora::sizeHint() const { return {1000, 640}; }

void TFrmCdTransportadora::FormCreate()
{
    TFrmCdPessoa::FormCreate();
    m_ordemClicada.clear();
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    preencheEstados();
    CmbConsulta->setCurrentIndex(int(zv::cadastros::CampoFiltroTransportadora::Nome));
    {
        const QSignalBlocker s(edtConsulta);
        edtConsulta->clear();
    }
    AtualizaConsulta();
    edtConsulta->setFocus();
}

void TFrmCdTransportadora::Help1Click()
{
    TFrmCdPessoa::Help1Click();
    AbreAjuda(23);
}

// --- Showing a row ---

void TFrmCdTransportadora::LimpaCampos()
{
    TFrmCdPessoa::LimpaCampos();
    CbxTelefone->clear();
    EdtRamal->clear();
    m_cidades->preenche(CbxEstado->currentText());
}

void TFrmCdTransportadora::CarregaCampos()
{
    const auto v = [this](const char* campo) { return valorAtual(QString::fromUtf8(campo)); };
    const auto t = [&v](const char* campo) { return v(campo).toString(); };
    const QVariant codigo = v("Código");
    EdtCodigo->setText(codigo.toString());
    EdtNumero->setText(t("Número"));
    EdtNome->setText(t("Transportadora"));
    EdtHomePage->setText(t("dsHomePage"));
    EdtEmail->setText(t("dsEmail"));
    EdtMail->setText(t("dsEmailNFe"));
    EdtRNTC->setText(t("RNTC"));
    DtCadastro->setDate(zv::db::momentoDe(v("dtCadastro")).date());
    EdtEndereco->setText(t("Endereço"));
    EdtComplemento->setText(t("Complemento"));
    EdtCep->setText(t("CEP"));
    EdtBairro->setText(t("Bairro"));
    m_cidades->mostra(t("Estado"), t("Cidade"));
    MmCliente->setPlainText(t("dsMemo"));

    const bool fisica = t("Existir") == QLatin1String("F");
    if (fisica) {
        mostraLinha(sqlFisica(), codigo, {MskCpf, EdtIdentidade, MskNascimento, EdtNaturalidade}, MskNascimento);
        for (QLineEdit* e : {MskCgc, MskInscricao, EdtRazao, EdtContato, EdtTelContato, EdtRamalContato})
            e->clear();
    } else {
        mostraLinha(sqlJuridica(), codigo, {MskCgc, MskInscricao, EdtRazao, EdtContato, EdtTelContato, EdtRamalContato});
        for (QLineEdit* e : {MskCpf, MskNascimento, EdtIdentidade, EdtNaturalidade})
            e->clear();
    }
    RgPessoaD->setItemIndex(fisica ? 0 : 1);
    RgPessoaDClick();

    CkbAtivosD->setChecked(t("dsAtivo") == QLatin1String("S"));
    zv::cadastros::carregaTelefones(CbxTelefone, EdtRamal, nullptr, codigo);
}

// --- Browse and edit states ---

void TFrmCdTransportadora::HabilitaCampos(bool habilita)
{
    TFrmCdPessoa::HabilitaCampos(habilita);
    // A new carrier's first phone is typed here: NovoRegistro unlocks it.
    travaTelefones(habilita);
    RgPessoaD->setEnabled(habilita);
}

void TFrmCdTransportadora::NovoRegistro()
{
    CkbAtivosD->setChecked(true);
    CkbAtivosD->setEnabled(false);
    liberaPrimeiroTelefone();
    RgPessoaD->setItemIndex(-1);
    RgPessoaDClick();
    EdtCodigo->setText(QString::number(TDAOPessoa::codigoProposto(db())));
    DtCadastro->setDate(hojeEstacao());
    MskNascimento->setText(hojeEstacao().toString(QStringLiteral("dd/MM/yyyy")));
    EdtNome->setFocus();
}

void TFrmCdTransportadora::BtnMdNovoClick()
{
    TFrmCdPessoa::BtnMdNovoClick();
    if (Status == Novo)
        EdtNome->setFocus();
}

void TFrmCdTransportadora::BtnMdAlterarClick()
{
    TFrmCdPessoa::BtnMdAlterarClick();
    if (Status != Alterar)
        return;
    m_juridicaAntes = RgPessoaD->ItemIndex() == 1;
    DtCadastro->setEnabled(false);
    EdtNome->setFocus();
}

void TFrmCdTransportadora::BtnMdCancelarClick()
{
    TFrmCdPessoa::BtnMdCancelarClick();
    EdtNome->setFocus();
}

void TFrmCdTransportadora::PgCtrolMdCadastroChange()
{
    if (releListaEmEdicao()) {
        if (edtConsulta->isEnabled() && edtConsulta->isVisible()) {
            edtConsulta->selectAll();
            edtConsulta->setFocus();
        }
        return;
    }
    QWidget* pagina = PgCtrolMdCadastro->currentWidget();
    TFrmCdPessoa::PgCtrolMdCadastroChange();
    if (pagina == TBSheetMdCadastroDados)
        EdtNome->setFocus();
}

// --- Save and delete ---

zv::cadastros::TDadosTransportadora TFrmCdTransportadora::dadosTransportadora() const
{
    zv::cadastros::TDadosTransportadora d;
    d.novo = Status == Novo;
    d.cdPessoa = EdtCodigo->text().toInt();
    auto& p = d.pessoa;
    p.nmPessoa = EdtNome->text().trimmed();
    p.Existir = RgPessoaD->ItemIndex() == 0 ? QStringLiteral("F") : RgPessoaD->ItemIndex() == 1 ? QStringLiteral("J") : QString();
    p.dtCadastro = DtCadastro->date();
    p.ativo = CkbAtivosD->isChecked();
    p.dsMemo = MmCliente->toPlainText();
    p.dsHomePage = EdtHomePage->text();
    p.dsEmail = EdtEmail->text();
    p.dsEmailNFe = EdtMail->text();
    d.fisica = {SoDigitos(MskCpf->text()), EdtIdentidade->text(), MskNascimento->text(), EdtNaturalidade->text(), {}};
    d.juridica = {SoDigitos(MskCgc->text()), MskInscricao->text().trimmed(), EdtRazao->text(), EdtContato->text(),
                  EdtTelContato->text(), EdtRamalContato->text()};
    d.endereco = enderecoDigitado(EdtNumero, false);
    d.cidadeSelecionada = cidadeDaLista(false);
    if (d.novo)
        d.telefone = telefoneDigitado();
    d.dsRNTC = EdtRNTC->text();
    d.juridicaAntes = m_juridicaAntes;
    return d;
}

bool TFrmCdTransportadora::ValidaCampos()
{
    zv::cadastros::TDadosTransportadora d = dadosTransportadora();
    if (const auto r = zv::cadastros::transportadoras::verifica(d); !r.ok()) {
        if (d.endereco.cdMunicipio.isEmpty())
            EdtCdMunicipio->clear();
        zv::cadastros::mostraResposta(*this, r);
        return false;
    }
    m_dados = d;
    return true;
}

QVariant TFrmCdTransportadora::Salva()
{
    namespace t = zv::cadastros::transportadoras;
    const zv::cadastros::TRespostaPessoa r = m_dados.novo ? t::inclui(m_dados) : t::altera(m_dados);
    zv::cadastros::mostraResposta(*this, r);
    if (r.ok()) {
        EdtCodigo->setText(QString::number(m_dados.cdPessoa));
        return m_dados.cdPessoa;
    }
    // A failed write ends the edit too: browse mode on the list's row, the list read again.
    TrataBotoesPadrao(this, Padrao);
    Status = Padrao;
    HabilitaCampos(false);
    AtualizaConsulta();
    return {};
}

bool TFrmCdTransportadora::Exclui()
{
    if (!zv::mensagens().perguntaPadrao(QStringLiteral("Confirma a exclusão desta transportadora?"), zv::Mensagens::Botao::Nao))
        return false;
    const auto r = zv::cadastros::transportadoras::exclui(valorAtual(QStringLiteral("Código")).toInt());
    zv::cadastros::mostraResposta(*this, r);
    // Whatever the outcome: the list again, its first row on the data page, the name focused.
    AtualizaConsulta();
    BtnMdPrimeiroClick();
    EdtNome->setFocus();
    return r.ok();
}

QString TFrmCdTransportadora::falhaExclusao() const { return QStringLiteral("Você não pode excluir esta transportadora!"); }
