#pragma once
#include "dialogs/busca/FormBuscaRegistro.h"
#include "domain/pessoas/Medico.h"

#include <QPointer>
#include <optional>

// Active doctors ("Pesquisa de Médicos"): modes "Todos", "Código" (code prefix) and "Nome" (chosen
// at opening), no status box, no count; a resizable window.
class TformBuscaMedico : public TFormBuscaRegistro {
    Q_OBJECT
public:
    TformBuscaMedico(QWidget* pai, std::optional<TMedico>& resultado);

protected:
    void Escolhe(int codigo) override;
    void Desiste() override { m_resultado.reset(); }

private:
    std::optional<TMedico>& m_resultado;
};

// The open dialog (set by the search facade before showing it).
extern QPointer<TformBuscaMedico> formBuscaMedico;
