// The customer screen's rules on single fields while the user types: key filters, rewriting on
// exit, the fields of each person kind, the due days, the combos that carry a hidden code, state
// and city, and the postal-code (CEP) look-up.
#include "people/clientes/CdCliente.h"

#include "people/parametros/CamposParametros.h"
#include "people/pessoas/CamposPessoa.h"
#include "people/pessoas/CidadesEstado.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/store/FuncoesRede.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Consulta.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QToolButton>

using zv::cadastros::aoSair;
using zv::cadastros::minusculas;
using zv::cadastros::mostraCampo;
using zv::cadastros::recusa;
using zv::cadastros::soDigitosAoSair;
using zv::db::Consulta;

namespace {

// A due day as typed (digits only): 0 when empty.
int diaDoCampo(const QLineEdit* e) { return e->text().trimmed().toInt(); }

} // namespace

std::function<void(const QString&, TEnderecoCEP&)>& TFrmCdCliente::buscaCep()
{
    static std::function<void(const QString&, TEnderecoCEP&)> f = [](const QString& cep, TEnderecoCEP& e) { BuscaCEP(cep, e); };
    return f;
}

void TFrmCdCliente::ligaRegrasCampos()
{
    const auto guardado = [this](auto f) { return zv::guardado(this, f); };

    // Key filters.
    recusa(EdtNome, QStringLiteral("/|"));
    recusa(EdtNumero, QStringLiteral(" "));
    for (QLineEdit* e : {EdtSUFRAMA, EdtDias, EdtDia2})
        AplicaFiltro(e, Filtro::SoDigito);
    for (QLineEdit* e : {MskInscricao, MskInscricao2})
        AplicaFiltro(e, Filtro::SoNumero);
    for (QLineEdit* e : {EdtEmail, EdtEmail_Danfe})
        minusculas(e);
    // Value fields: an empty text becomes "0,00", any other is rewritten with two decimals.
    for (QLineEdit* e : {EdtLimite, EdtDescVista, EdtDescPrazo, edtComissao})
        zv::cadastros::campoValor(e);
    // Each as long as its column's largest value: the credit limit an amount, the rest percentages.
    ligaNumeroAColuna(EdtLimite, TipoNumero::Valor, QStringLiteral("Cliente"), QStringLiteral("dsLimCredito"));
    ligaNumeroAColuna(EdtDescVista, TipoNumero::Taxa, QStringLiteral("Cliente"), QStringLiteral("vlDescVista"));
    ligaNumeroAColuna(EdtDescPrazo, TipoNumero::Taxa, QStringLiteral("Cliente"), QStringLiteral("vlDescPrazo"));
    ligaNumeroAColuna(edtComissao, TipoNumero::Taxa, QStringLiteral("Pessoa"), QStringLiteral("vlComissao"));

    // State registrations keep their digits; a change of the legal person's unlocks "Não contribuinte".
    for (QLineEdit* e : {MskInscricao, MskInscricao2})
        soDigitosAoSair(e);
    ligaNaoContribuinte(ckbIndIEDest);
    connect(ckbIndIEDest, &QCheckBox::clicked, this, guardado([this] { ckbIndIEDestClick(); }));

    connect(RgPessoaD, &TGrupoOpcoes::clicado, this, guardado([this] { RgPessoaDClick(); }));
    connect(RgTpVencimento, &TGrupoOpcoes::clicado, this, guardado([this] { RgTpVencimentoClick(); }));
    aoSair(EdtDias, [this] { EdtDiasExit(); });
    aoSair(EdtDia2, [this] { EdtDia2Exit(); });
    aoSair(EdtCep, [this] { EdtCepExit(); });

    // State, city and municipality code.
    m_cidades = new zv::cadastros::TCidadesEstado(CbxEstado, CbxCidade, EdtCdMunicipio);
    connect(CbBtpCli, &QComboBox::activated, this, guardado([this] { CbBtpCliClick(); }));
    connect(CbxRegiao, &QComboBox::activated, this, guardado([this] { CbxRegiaoClick(); }));
    connect(cbxTabelaPreco, &QComboBox::activated, this, guardado([this] { cbxTabelaPrecoClick(); }));
    connect(cbxTabelaPreco, &QComboBox::currentTextChanged, this, [this](const QString& texto) {
        if (texto.trimmed().isEmpty())
            EdtCdTabelaPreco->setText(QStringLiteral("0"));
    });
    aoSair(cbxTabelaPreco, [this] { cbxTabelaPrecoExit(); });
    connect(CbxVendedor, &QComboBox::activated, this, guardado([this] { CbxVendedorClick(); }));
    connect(SBtnCep, &QToolButton::clicked, this, guardado([this] { SBtnCepClick(); }));
}

QList<QWidget*> TFrmCdCliente::camposFisica() const
{
    return {MskCpf, MskNascimento, EdtIdentidade, EdtNaturalidade, MskInscricao2};
}

QList<QWidget*> TFrmCdCliente::camposJuridica() const
{
    return {MskCgc, MskInscricao, MskInscricaoMunic, EdtRazao, EdtContato, EdtTelContato, EdtRamalContato};
}

void TFrmCdCliente::RgPessoaDClick()
{
    const bool juridica = RgPessoaD->ItemIndex() == 1;
    for (QWidget* w : camposFisica())
        mostraCampo(w, !juridica);
    for (QWidget* w : camposJuridica())
        mostraCampo(w, juridica);
}

void TFrmCdCliente::ckbIndIEDestClick()
{
    if (m_preenchendo && ckbIndIEDest->isChecked())
        zv::mensagens().informa(
            QStringLiteral("Ative esta opção somente se o cliente possuir Inscrição Estadual e não for contribuinte do ICMS."));
}

// --- Due days ---

void TFrmCdCliente::RgTpVencimentoClick()
{
    switch (RgTpVencimento->ItemIndex()) {
    case 0:
        LblDias->setText(QStringLiteral("Sem vencimento"));
        EdtDias->setText(QStringLiteral("0"));
        break;
    case 1:
        LblDias->setText(QStringLiteral("Data base"));
        break;
    case 2:
        LblDias->setText(QStringLiteral("Dias após a venda"));
        break;
    case 3:
        // The second day stays shown when another kind is chosen afterwards.
        LblDias->setText(QStringLiteral("1º Venc"));
        LblDia2->setVisible(true);
        EdtDia2->setVisible(true);
        EdtDias->setEnabled(true);
        break;
    default:
        break;
    }
}

void TFrmCdCliente::EdtDiasExit()
{
    const int tipo = RgTpVencimento->ItemIndex();
    // The focus sent back by one day's check leaves the other day without a second message.
    if ((tipo != 1 && tipo != 3) || !editando() || m_conferindoDias)
        return;
    QScopedValueRollback conferindo(m_conferindoDias, true);
    zv::SemEnterParaTab sem;
    if (diaDoCampo(EdtDias) > 30 || diaDoCampo(EdtDias) == 0) {
        zv::mensagens().informa(QStringLiteral("O dia do vencimento não pode ser \"ZERO\", nem maior do que o dia 30 de cada mês!"));
        EdtDias->setFocus();
    } else if (tipo == 3 && diaDoCampo(EdtDias) == diaDoCampo(EdtDia2)) {
        zv::mensagens().informa(QStringLiteral("As datas de vencimento não podem ser iguais!"));
        EdtDias->setFocus();
    }
}

void TFrmCdCliente::EdtDia2Exit()
{
    const int tipo = RgTpVencimento->ItemIndex();
    if ((tipo != 1 && tipo != 3) || !editando() || m_conferindoDias)
        return;
    QScopedValueRollback conferindo(m_conferindoDias, true);
    zv::SemEnterParaTab sem;
    if (diaDoCampo(EdtDia2) > 30 || diaDoCampo(EdtDia2) == 0) {
        zv::mensagens().informa(QStringLiteral("O dia do vencimento não pode ser \"ZERO\",nem maior do que o dia 30 de cada mês!"));
        EdtDia2->setFocus();
    } else if (tipo == 3 && diaDoCampo(EdtDias) == diaDoCampo(EdtDia2)) {
        zv::mensagens().informa(QStringLiteral("As datas de vencimento não podem ser iguais!"));
        EdtDia2->setFocus();
    }
}

// --- Combos with a hidden code ---

// Each combo item carries its row's code (the lists are filled with name and code).
void TFrmCdCliente::CbBtpCliClick()
{
    if (CbBtpCli->currentIndex() >= 0)
        EdtCdTipo->setText(CbBtpCli->currentData().toString());
    AtualizaConsulta();
}

void TFrmCdCliente::CbxRegiaoClick()
{
    if (CbxRegiao->currentIndex() >= 0)
        EdtCdRegiao->setText(CbxRegiao->currentData().toString());
    AtualizaConsulta();
}

void TFrmCdCliente::cbxTabelaPrecoClick()
{
    if (cbxTabelaPreco->currentIndex() >= 0)
        EdtCdTabelaPreco->setText(cbxTabelaPreco->currentData().toString());
    AtualizaConsulta();
    if (cbxTabelaPreco->currentText().trimmed().isEmpty())
        EdtCdTabelaPreco->setText(QStringLiteral("0"));
}

void TFrmCdCliente::cbxTabelaPrecoExit()
{
    if (EdtCdTabelaPreco->text().toInt() == 0)
        cbxTabelaPreco->setCurrentIndex(-1);
}

void TFrmCdCliente::CbxVendedorClick()
{
    EdtCdVendedor->setText(CbxVendedor->currentIndex() >= 0 ? CbxVendedor->currentData().toString() : QString());
    AtualizaConsulta();
}

// --- Postal code ---

void TFrmCdCliente::EdtCepExit()
{
    const QString cep = SoDigitos(EdtCep->text());
    if (!cep.isEmpty() && cep.size() != 8) {
        zv::SemEnterParaTab sem;
        zv::mensagens().informa(QStringLiteral("CEP inválido, favor preencher corretamente."));
        EdtCep->setFocus();
    }
}

void TFrmCdCliente::SBtnCepClick()
{
    // Only while creating or changing, with the internet reachable and a code typed.
    TEnderecoCEP endereco;
    if (editando() && enderecoDoCep(buscaCep(), endereco))
        aplicaCep(endereco);
}

void TFrmCdCliente::aplicaCep(const TEnderecoCEP& e)
{
    const auto semMais = [](QString t) { return t.replace(QLatin1Char('+'), QLatin1Char(' ')).trimmed(); };
    const auto estado = [this](const QString& uf) {
        const int i = IndiceItemLista(CbxEstado, uf);
        CbxEstado->setCurrentIndex(i);
        if (i < 0)
            m_cidades->estadoMudou();
    };
    // The district is cut to what the column holds.
    const int larguraBairro = EdtBairro->maxLength();
    if (e.uf.size() == 2) {
        estado(e.uf);
        m_cidades->seleciona(semMais(e.cidade));
        EdtBairro->setText(semMais(e.bairro).left(larguraBairro));
        EdtEndereco->setText(semMais(e.logradouro).left(EdtEndereco->maxLength()));
    } else {
        // An answer without the state first: the values move one place.
        estado(e.cidade);
        m_cidades->seleciona(semMais(e.bairro));
        EdtBairro->setText(semMais(e.logradouro).left(larguraBairro));
    }
    if (CbxCidade->currentIndex() < 0) {
        EdtCdMunicipio->clear();
        CbxCidade->setEditText({});
    }
}
