// The supplier screen's rules on single fields while the user types: key filters, rewriting on
// exit, the fields of each person kind, state and city, and the postal-code (CEP) look-up.
#include "people/fornecedores/CdFornecedor.h"
#include "people/pessoas/LeituraPessoa.h"

#include "people/parametros/CamposParametros.h"
#include "people/pessoas/CamposPessoa.h"
#include "frame/forms/CodigoConsultado.h"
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
#include <QPushButton>
#include <QToolButton>

using zv::cadastros::aoSair;
using zv::cadastros::minusculas;
using zv::cadastros::mostraCampo;
using zv::cadastros::recusa;
using zv::cadastros::soDigitosAoSair;
using zv::db::Consulta;

std::function<void(const QString&, TEnderecoCEP&)>& TFrmCdFornecedor::buscaCep()
{
    static std::function<void(const QString&, TEnderecoCEP&)> f = [](const QString& cep, TEnderecoCEP& e) { BuscaCEP(cep, e); };
    return f;
}

void TFrmCdFornecedor::ligaRegrasCampos()
{
    const auto guardado = [this](auto f) { return zv::guardado(this, f); };

    // Key filters: "|" dropped with a beep, without one, the space dropped from the number.
    for (QLineEdit* e : {EdtNome, EdtRazao, EdtNaturalidade})
        AplicaFiltro(e, Filtro::BloqueiaBarra);
    for (QLineEdit* e : {EdtEndereco, EdtComplemento, EdtBairro, EdtHomePage, EdtMail, EdtEmail, EdtContato})
        recusa(e, QStringLiteral("|"));
    recusa(EdtNumero, QStringLiteral(" "));
    AplicaFiltro(MskInscricao, Filtro::SoNumero);
    for (QLineEdit* e : {EdtIR, EdtDias})
        AplicaFiltro(e, Filtro::SoDigito);
    for (QLineEdit* e : {EdtMail, EdtEmail})
        minusculas(e);
    // Commission and discounts: an empty text becomes "0,00", any other is rewritten with two decimals.
    for (QLineEdit* e : {edtComissao, edtDescontoPFisica, edtDescontoPJuridica})
        zv::cadastros::campoValor(e);
    ligaNumeroAColuna(edtComissao, TipoNumero::Taxa, QStringLiteral("Pessoa"), QStringLiteral("vlComissao"));
    ligaNumeroAColuna(edtDescontoPFisica, TipoNumero::Taxa, QStringLiteral("Fornecedor"), QStringLiteral("DescontoMaxPFisica"));
    ligaNumeroAColuna(edtDescontoPJuridica, TipoNumero::Taxa, QStringLiteral("Fornecedor"), QStringLiteral("DescontoMaxPJuridica"));

    // The state registration keeps its digits; a change of it unlocks "Não contribuinte".
    soDigitosAoSair(MskInscricao);
    ligaNaoContribuinte(ckbIndIEDest);
    connect(ckbIndIEDest, &QCheckBox::clicked, this, guardado([this] { ckbIndIEDestClick(); }));

    connect(RgPessoaD, &TGrupoOpcoes::clicado, this, guardado([this] { RgPessoaDClick(); }));
    connect(CbxEstado, &QComboBox::currentIndexChanged, this, guardado([this] { CbxEstadoChange(); }));
    connect(CbxCidade, &QComboBox::currentTextChanged, this, guardado([this] { CbxCidadeChange(); }));
    aoSair(CbxCidade, [this] { CbxCidadeExit(); });
    connect(SpdBtnCEP, &QToolButton::clicked, this, guardado([this] { SpdBtnCEPClick(); }));
}

// --- Person kind ---

void TFrmCdFornecedor::RgPessoaDClick()
{
    const bool juridica = RgPessoaD->ItemIndex() == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{MskCpf, MskNascimento, EdtIdentidade, EdtNaturalidade})
        mostraCampo(w, !juridica);
    for (QWidget* w : std::initializer_list<QWidget*>{MskCgc, EdtRazao, EdtContato, EdtTelContato, EdtRamalContato})
        mostraCampo(w, juridica);
    ckbIndIEDest->setVisible(juridica);
    procuraPosicaoInscricaoEstadual(juridica);
}

void TFrmCdFornecedor::procuraPosicaoInscricaoEstadual(bool juridica)
{
    // The registration sits beside the document of the kind and follows it in the tab order.
    QWidget* documento = juridica ? MskCgc : MskCpf;
    setTabOrder(documento, MskInscricao);
    setTabOrder(MskInscricao, juridica ? static_cast<QWidget*>(EdtRazao) : static_cast<QWidget*>(EdtIdentidade));
}

void TFrmCdFornecedor::ckbIndIEDestClick()
{
    if (ckbIndIEDest->isChecked() && BtnMdSalvar->isEnabled())
        zv::mensagens().informa(QStringLiteral("Ative esta opção somente se o fornecedor possuir Inscrição Estadual e não for "
                                               "contribuinte do ICMS."));
}

// --- State and city ---

void TFrmCdFornecedor::preencheCidades(const QString& uf)
{
    const QSignalBlocker sem(CbxCidade);
    CbxCidade->clear();
    for (const zv::cadastros::leitura::TMunicipio& m : zv::cadastros::leitura::municipios(db(), uf))
        CbxCidade->addItem(m.nome, m.codigo);
    CbxCidade->setCurrentIndex(-1);
    CbxCidade->setEditText({});
}

void TFrmCdFornecedor::CbxEstadoChange()
{
    preencheCidades(CbxEstado->currentText());
    EdtCdMunicipio->clear();
}

void TFrmCdFornecedor::selecionaCidade(const QString& cidade)
{
    const int achada = cidade.isEmpty() ? -1 : entradaDeNome(CbxCidade, cidade);
    const QSignalBlocker sem(CbxCidade);
    CbxCidade->setCurrentIndex(achada);
    if (achada < 0)
        CbxCidade->setEditText(cidade);
    EdtCdMunicipio->setText(achada >= 0 ? CbxCidade->itemData(achada).toString() : QString());
}

// The municipality code follows the city text: the code of the entry it names (spelled exactly so
// first, else alike but for case and accents), none when no entry is.
void TFrmCdFornecedor::CbxCidadeChange()
{
    const int i = (CbxCidade->currentText().isEmpty() ? -1 : entradaDeNome(CbxCidade, CbxCidade->currentText()));
    EdtCdMunicipio->setText(i >= 0 ? CbxCidade->itemData(i).toString() : QString());
}

void TFrmCdFornecedor::CbxCidadeExit()
{
    if (!editando())
        return;
    CbxCidadeChange();
    // A municipality keeps the list's spelling; a city typed freely is written as a proper name.
    const int i = (CbxCidade->currentText().isEmpty() ? -1 : entradaDeNome(CbxCidade, CbxCidade->currentText()));
    const QString proprio = i >= 0 ? CbxCidade->itemText(i) : NomeProprio(CbxCidade->currentText());
    if (proprio != CbxCidade->currentText()) {
        const QSignalBlocker sem(CbxCidade);
        CbxCidade->setEditText(proprio);
    }
}

// --- Postal code ---

void TFrmCdFornecedor::SpdBtnCEPClick()
{
    // Only while creating or changing, with the internet reachable and a code typed.
    TEnderecoCEP endereco;
    if (!BtnMdAlterar->isEnabled() && enderecoDoCep(buscaCep(), endereco))
        aplicaCep(endereco);
}

void TFrmCdFornecedor::aplicaCep(const TEnderecoCEP& e)
{
    const auto semMais = [](QString t) { return t.replace(QLatin1Char('+'), QLatin1Char(' ')).trimmed(); };
    const auto estado = [this](const QString& uf) {
        const int i = IndiceItemLista(CbxEstado, uf.toUpper());
        if (i == CbxEstado->currentIndex())
            CbxEstadoChange();
        else
            CbxEstado->setCurrentIndex(i);
    };
    // The district and the street are cut to what their fields take.
    if (e.uf.size() == 2) {
        estado(e.uf);
        selecionaCidade(semMais(e.cidade));
        EdtBairro->setText(semMais(e.bairro).left(EdtBairro->maxLength()));
        EdtEndereco->setText(semMais(e.logradouro).left(EdtEndereco->maxLength()));
    } else {
        // An answer without the state first: the values move one place.
        estado(e.cidade);
        selecionaCidade(semMais(e.bairro));
        EdtBairro->setText(semMais(e.logradouro).left(EdtBairro->maxLength()));
    }
    if (CbxCidade->currentIndex() < 0) {
        EdtCdMunicipio->clear();
        const QSignalBlocker sem(CbxCidade);
        CbxCidade->setEditText({});
    }
}
