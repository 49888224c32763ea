/*
 * Runs the multi-selection dialog from a DescricaoSelecao, whose callbacks supply the records and
 * take the outcome of either button. The constructor fills the list once, and each click on the
 * optional check box fills it again.
 */
#include "dialogs/busca/FormSelecionaRegistros.h"

#include "platform/ui/Guarda.h"

#include <QCheckBox>
#include <QVBoxLayout>

QPointer<TFormSelecionaRegistros> FormSelecionaFiliais;
QPointer<TFormSelecionaRegistros> FormSelecionaCentroCustos;
QPointer<TFormSelecionaRegistros> FormSelecionaTipoCliente;

TFormSelecionaRegistros::TFormSelecionaRegistros(QWidget* pai, DescricaoSelecao descricao)
    : TFormSeleciona(pai, descricao.titulo, descricao.primeiroItem, descricao.textoSair)
    , m_descricao(std::move(descricao))
{
    setObjectName(m_descricao.nome);
    if (!m_descricao.somenteAtivos.isEmpty()) {
        chkAtivos = new QCheckBox(m_descricao.somenteAtivos, this);
        chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
        // Set before the first Lista(), so the dialog opens with the restricted list.
        chkAtivos->setChecked(true);
        areaExtra()->addWidget(chkAtivos);
        connect(chkAtivos, &QCheckBox::clicked, this, zv::guardado(this, [this] { Lista(); }));
    }
    Lista();
}

void TFormSelecionaRegistros::Lista()
{
    // Without the check box the callback receives false. Each fill starts from the description's
    // codes, so marks the user made before a refill are not carried over.
    Preenche(m_descricao.registros(chkAtivos && chkAtivos->isChecked()), m_descricao.marcados);
}

void TFormSelecionaRegistros::Confirma(const QList<int>& codigos) { m_descricao.confirma(codigos); }

void TFormSelecionaRegistros::Sai() { m_descricao.sai(); }

#include "moc_FormSelecionaRegistros.cpp"
