// The carrier screen's rules on single fields while the user types: key filters, rewriting on
// exit, the fields of each person kind, state and city, and the phones.
#include "people/transportadoras/CdTransportadora.h"

#include "people/parametros/CamposParametros.h"
#include "people/pessoas/CamposPessoa.h"
#include "people/pessoas/CidadesEstado.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Consulta.h"
#include "platform/ui/Guarda.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

using zv::cadastros::aoSair;
using zv::cadastros::minusculas;
using zv::cadastros::mostraCampo;
using zv::cadastros::recusa;

void TFrmCdTransportadora::ligaRegrasCampos()
{
    const auto guardado = [this](auto f) { return zv::guardado(this, f); };

    recusa(EdtNumero, QStringLiteral(" "));
    AplicaFiltro(MskInscricao, Filtro::SoNumero);
    minusculas(EdtMail);

    connect(RgPessoaD, &TGrupoOpcoes::clicado, this, guardado([this] { RgPessoaDClick(); }));
    // State, city and municipality code.
    ligaCidades();
    aoSair(CbxCidade, [this] { CbxCidadeExit(); });
}

// --- Person kind ---

void TFrmCdTransportadora::RgPessoaDClick()
{
    // Only the chosen kind's fields show; the hidden documents are emptied. No kind chosen (a new
    // carrier): neither shows.
    const int kind = RgPessoaD->ItemIndex();
    const bool juridica = kind == 1;
    const bool fisica = kind == 0;
    if (juridica) {
        MskCpf->clear();
        EdtIdentidade->clear();
    } else if (fisica) {
        MskCgc->clear();
        MskInscricao->clear();
    }
    for (QWidget* w : std::initializer_list<QWidget*>{MskCpf, MskNascimento, EdtIdentidade, EdtNaturalidade})
        mostraCampo(w, fisica);
    for (QWidget* w : std::initializer_list<QWidget*>{MskCgc, MskInscricao, EdtRazao, EdtContato, EdtTelContato, EdtRamalContato})
        mostraCampo(w, juridica);
}

// --- City ---

void TFrmCdTransportadora::CbxCidadeExit()
{
    if (!editando())
        return;
    m_cidades->acertaCodigo();
    // A municipality keeps the list's spelling; a city typed freely is written as a proper name.
    if (EdtCdMunicipio->text().isEmpty()) {
        const QString proprio = NomeProprio(CbxCidade->currentText());
        if (proprio != CbxCidade->currentText()) {
            const QSignalBlocker sem(CbxCidade);
            CbxCidade->setEditText(proprio);
        }
    }
}
