/*
 * Lets the user check branches and returns them through the caller's optional. The constructor
 * fills the list once, and Confirma or Sai then sets the result, which must outlive the dialog
 * because it is held by reference.
 */
#include "dialogs/busca/FrmSelecionaFiliais.h"

#include "domain/pessoas/NEGPEssoa.h"

TFormSelecionaFiliais::TFormSelecionaFiliais(QWidget* pai, const QString& /*tipoStatus*/,
                                             std::optional<QList<TPessoa>>& resultado,
                                             const std::optional<QList<TPessoa>>& checkedDefault)
    : TFormSeleciona(pai, QStringLiteral("Selecione as Filiais"), QStringLiteral(" Marca/Desm. Todas as filiais"),
                     QStringLiteral("Cancelar"))
    , m_resultado(resultado)
    , m_checkedDefault(checkedDefault)
{
    setObjectName(QStringLiteral("FormSelecionaFiliais"));
    QList<Registro> filiais;
    for (const TPessoa& p : TNEGPEssoa::getPessoas({tpFilial}))
        filiais.append({p.nome(), p.codigo()});
    QList<int> marcados;
    // Without a default list nothing starts checked.
    if (m_checkedDefault)
        for (const TPessoa& p : *m_checkedDefault)
            marcados << p.codigo();
    Preenche(filiais, marcados);
}

void TFormSelecionaFiliais::Confirma(const QList<int>& codigos)
{
    if (codigos.isEmpty()) {
        m_resultado.reset();
        return;
    }
    QList<TPessoa> filiais;
    for (int codigo : codigos)
        filiais.append(TNEGPEssoa::getPessoa(codigo));
    m_resultado = filiais;
}

// With no defaults, cancelling empties the result too, so the caller cannot tell it from
// confirming nothing.
void TFormSelecionaFiliais::Sai() { m_resultado = m_checkedDefault; }
