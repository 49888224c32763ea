#pragma once
#include "dialogs/busca/FormBuscaRegistro.h"
#include "domain/pessoas/TipoCliente.h"

#include <QPointer>
#include <optional>

// Customer types ("Pesquisar"): modes "Todos", "Código" (equal code) and "Descrição" (chosen at
// opening), no status box, the count. A change of mode searches again and keeps the text.
class TFormBuscaTipoCliente : public TFormBuscaRegistro {
    Q_OBJECT
public:
    TFormBuscaTipoCliente(QWidget* pai, std::optional<TDOMTipoCliente>& resultado);

protected:
    void Escolhe(int codigo) override;
    void Desiste() override { m_resultado.reset(); }
    void ModoAlterado() override;

private:
    std::optional<TDOMTipoCliente>& m_resultado;
};

// The open dialog (set by the search facade before showing it).
extern QPointer<TFormBuscaTipoCliente> FormBuscaTipoCliente;
