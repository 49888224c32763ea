#include "people/parametros/CadastroCargoSetor.h"

#include <QLineEdit>
#include <QTabWidget>

DefinicaoCodigoDescricao TFrmCdCargoSetor::definicaoComum()
{
    DefinicaoCodigoDescricao d;
    d.tag = QStringLiteral("102");
    // The list filter holds at most 40 characters of the typed text and its "%".
    d.corteFiltro = 40;
    d.dicaCodigo = QStringLiteral("Código");
    d.campoCodigo = "EdtCodigo";
    d.rotuloDescricao = "LblNome";
    d.codigoObrigatorio = false;
    d.travaCodigo = false;
    return d;
}

TFrmCdCargoSetor::TFrmCdCargoSetor(const DefinicaoCodigoDescricao& definicao, QWidget* parent)
    : TFrmCdCodigoDescricao(definicao, parent)
    , EdtCodigo(EdtCodgrup)
    , EdtNome(EdtGrupo)
{
}

void TFrmCdCargoSetor::HabilitaCampos(bool habilita)
{
    TFrmCdCodigoDescricao::HabilitaCampos(habilita);
    // Locked or unlocked, the name box takes the focus on the data page.
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroDados)
        EdtNome->setFocus();
}

bool TFrmCdCargoSetor::fimExclusao(FimExclusao fim)
{
    if (fim != FimExclusao::Excluido) {
        zv::mensagens().mostra(definicaoCadastro().tipoFalhaExclusao, definicaoCadastro().falhaExclusao);
        return false;
    }
    zv::mensagens().informa(definicaoCadastro().excluido);
    EdtNome->setFocus();
    return true;
}

#include "moc_CadastroCargoSetor.cpp"
