#pragma once
#include "dialogs/busca/FormBuscaRegistro.h"
#include "domain/pessoas/Convenio.h"

#include <QPointer>
#include <optional>

// Active health-plan agreements ("Pesquisa de Convenios"): modes "Todos", "Código" (code prefix)
// and "Nome" (chosen at opening), no status box, no count; a resizable window.
class TFormBuscaConvenio : public TFormBuscaRegistro {
    Q_OBJECT
public:
    TFormBuscaConvenio(QWidget* pai, std::optional<TConvenio>& resultado);

protected:
    void Escolhe(int codigo) override;
    void Desiste() override { m_resultado.reset(); }

private:
    std::optional<TConvenio>& m_resultado;
};

// The open dialog (set by the search facade before showing it).
extern QPointer<TFormBuscaConvenio> FormBuscaConvenio;
