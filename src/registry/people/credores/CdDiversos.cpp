#include "people/credores/CdDiversos.h"
#include "domain/pessoas/DAOPessoa.h"

#include "people/credores/GravacaoCredor.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/session/Permissoes.h"
#include "people/parametros/CamposParametros.h"
#include "people/pessoas/CamposPessoa.h"
#include "people/pessoas/CidadesEstado.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Consulta.h"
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

using zv::cadastros::dataDe;
using zv::cadastros::hojeEstacao;
namespace credores = zv::cadastros::credores;

TFrmCdDiversos::TFrmCdDiversos(QWidget* parent)
    : TFrmCdPessoa(parent)
{
    setObjectName(QStringLiteral("FrmCdDiversos"));
    setWindowTitle(QStringLiteral("Cadastro de Credores Diversos"));
    montaDados();
    montaLista();
    ligaRegrasCampos();
    ligaLista(QStringLiteral("12"));
    DBGrid1->horizontalHeader()->setStretchLastSection(false);

    const auto guardado = [this](auto f) { return zv::guardado(this, f); };
    connect(RgPessoa, &TGrupoOpcoes::clicado, this, guardado([this] { RgPessoaClick(); }));
    connect(RGAtvInatv, &TGrupoOpcoes::clicado, this, guardado([this] { AtualizaConsulta(); }));
    connect(CmbConsulta, &QComboBox::activated, this, guardado([this] { CmbConsultaChange(); }), Qt::DirectConnection);
    HabilitaCampos(false);
}

QSize TFrmCdDiversos::sizeHint() const { return {1000, 660}; }

void TFrmCdDiversos::FormCreate()
{
    TFrmCdPessoa::FormCreate();
    m_ordem = QStringLiteral("Credor");
    m_ordemClicada = false;
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    preencheEstados();
    CmbConsulta->setCurrentIndex(int(zv::cadastros::CampoFiltroCredor::Nome));
    {
        const QSignalBlocker s(edtConsulta);
        edtConsulta->setText(QStringLiteral("%"));
    }
    AtualizaConsulta();
    edtConsulta->selectAll();
    edtConsulta->setFocus();
}

void TFrmCdDiversos::Help1Click()
{
    TFrmCdPessoa::Help1Click();
    AbreAjuda(19);
}

// --- Showing a row ---

void TFrmCdDiversos::LimpaCampos()
{
    TFrmCdPessoa::LimpaCampos();
    CbxTelefone->clear();
    m_cidades->preenche(QString());
    LblCadastro->setText(QStringLiteral("Cadastrado por: "));
}

void TFrmCdDiversos::CarregaCampos()
{
    const auto v = [this](const char* campo) { return valorAtual(QString::fromUtf8(campo)); };
    const auto t = [&v](const char* campo) { return v(campo).toString(); };
    const QVariant codigo = v("Código");
    EdtCodigo->setText(codigo.toString());
    EdtNome->setText(t("Credor"));
    EdtHomePage->setText(t("dsHomePage"));
    EdtEmail->setText(t("dsEmail"));
    EdtMail->setText(t("dsEmailNFe"));
    DtCadastro->setDate(zv::db::momentoDe(v("dtCadastro")).date());
    EdtEndereco->setText(t("Endereço"));
    EdtNumero->setText(t("Numero"));
    EdtComplemento->setText(t("Complemento"));
    EdtCep->setText(t("CEP"));
    EdtBairro->setText(t("Bairro"));
    LblCadastro->setText(QStringLiteral("Cadastrado por: ") + t("dsUsuario") + QStringLiteral(" Data: ") + dataDe(v("dtAlteracao")));
    m_cidades->mostra(t("Estado"), t("Cidade"));
    MmCliente->setPlainText(t("dsMemo"));

    const bool fisica = t("Existir") == QLatin1String("F");
    if (fisica) {
        for (QLineEdit* e : {MskCgc, MskInscricao, EdtRazao, EdtContato, EdtTelContato, EdtRamalContato})
            e->clear();
        mostraLinha(sqlFisica(), codigo, {MskCpf, EdtIdentidade, MskNascimento, EdtNaturalidade}, MskNascimento);
    } else {
        for (QLineEdit* e : {MskCpf, MskNascimento, EdtIdentidade, EdtNaturalidade})
            e->clear();
        mostraLinha(sqlJuridica(), codigo, {MskCgc, MskInscricao, EdtRazao, EdtContato, EdtTelContato, EdtRamalContato});
    }
    RgPessoaD->setItemIndex(fisica ? 0 : 1);
    CkbAtivosD->setChecked(t("dsAtivo") == QLatin1String("S"));
    zv::cadastros::carregaTelefones(CbxTelefone, EdtRamal, EdtTipoTel, codigo);
}

// --- Browse and edit states ---

void TFrmCdDiversos::HabilitaCampos(bool habilita)
{
    TFrmCdPessoa::HabilitaCampos(habilita);
    // A new creditor's first phone is typed here: NovoRegistro unlocks it.
    travaTelefones(habilita);
    RgPessoaD->setEnabled(habilita);
}

void TFrmCdDiversos::NovoRegistro()
{
    preencheEstados();
    CkbAtivosD->setChecked(true);
    CkbAtivosD->setEnabled(false);
    liberaPrimeiroTelefone();
    RgPessoaD->setItemIndex(1);
    EdtCodigo->setText(QString::number(TDAOPessoa::codigoProposto(db())));
    DtCadastro->setDate(hojeEstacao());
    MskNascimento->setText(hojeEstacao().toString(QStringLiteral("dd/MM/yyyy")));
}

void TFrmCdDiversos::BtnMdNovoClick()
{
    TFrmCdPessoa::BtnMdNovoClick();
    if (Status == Novo)
        EdtNome->setFocus();
}

void TFrmCdDiversos::BtnMdAlterarClick()
{
    TFrmCdPessoa::BtnMdAlterarClick();
    if (Status != Alterar)
        return;
    m_cnpjAntes = SoDigitos(MskCgc->text());
    DtCadastro->setEnabled(false);
    CbxEstado->setEnabled(true);
    EdtNome->setFocus();
}

void TFrmCdDiversos::BtnMdCancelarClick()
{
    TFrmCdPessoa::BtnMdCancelarClick();
    CkbAtivosD->setEnabled(true);
}

void TFrmCdDiversos::PgCtrolMdCadastroChange()
{
    if (releListaEmEdicao())
        return;
    QWidget* pagina = PgCtrolMdCadastro->currentWidget();
    TFrmCdPessoa::PgCtrolMdCadastroChange();
    if (pagina == TBSheetMdCadastroDados)
        EdtNome->setFocus();
}

// --- Save and delete ---

zv::cadastros::TDadosCadastroPessoa TFrmCdDiversos::dadosCredor() const
{
    zv::cadastros::TDadosCadastroPessoa d;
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
    d.cnpjAntes = m_cnpjAntes;
    return d;
}

bool TFrmCdDiversos::ValidaCampos()
{
    CkbAtivosD->setEnabled(true);
    zv::cadastros::TDadosCadastroPessoa d = dadosCredor();
    if (const auto r = credores::verifica(d); !r.ok()) {
        zv::cadastros::mostraResposta(*this, r);
        return false;
    }
    MarcaObrigatorio(EdtRazao, credores::exigeRazaoSocial(d));
    if (!TFrmCdPessoa::ValidaCampos())
        return false;
    if (const auto r = credores::recusaDuplicidade(d); !r.ok()) {
        zv::cadastros::mostraResposta(*this, r);
        return false;
    }
    if (const auto guarda = credores::verificaSped(d); !guarda.aviso.isEmpty()) {
        zv::SemEnterParaTab sem;
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, guarda.aviso, QStringLiteral("Atenção"));
        if (zv::mensagens().pergunta(guarda.pergunta, QStringLiteral("Confirmação"))) {
            credores::restauraCnpj(d);
            MskCgc->setText(d.juridica.CGC);
        }
    }
    m_dados = d;
    return true;
}

QVariant TFrmCdDiversos::Salva()
{
    const zv::cadastros::TRespostaPessoa r = m_dados.novo ? credores::inclui(m_dados) : credores::altera(m_dados);
    // The code given (or tried) stays in the field.
    EdtCodigo->setText(QString::number(m_dados.cdPessoa));
    zv::cadastros::mostraResposta(*this, r);
    // A failure keeps the screen editing with everything typed.
    return r.ok() ? QVariant(m_dados.cdPessoa) : QVariant();
}

bool TFrmCdDiversos::Exclui()
{
    if (!zv::mensagens().perguntaPadrao(QStringLiteral("Confirma a exclusão deste Credor?"), zv::Mensagens::Botao::Nao))
        return false;
    const int codigo = valorAtual(QStringLiteral("Código")).toInt();
    const auto r = credores::exclui(codigo);
    zv::cadastros::mostraResposta(*this, r);
    if (!r.ok())
        return false;
    EdtNome->setFocus();
    // The list from its first row.
    AtualizaConsulta();
    if (ADOQryConsulta->rowCount() > 0)
        DBGrid1->setCurrentIndex(ADOQryConsulta->index(0, DBGrid1->horizontalHeader()->logicalIndex(0)));
    return true;
}

QString TFrmCdDiversos::falhaExclusao() const { return QStringLiteral("Você não pode excluir este credor!"); }
