#pragma once
#include "dialogs/busca/FormBuscaRegistro.h"
#include "domain/pessoas/Cliente.h"

#include <QPointer>
#include <optional>

// Customers ("Pesquisar"): modes "Código" (equal code) and "Nome" (chosen at opening), the status
// box over dsAtivo and the count. A blank filter text adds no condition. With
// `somenteClientesComParcelasAbertas` only customers with an unpaid installment are listed. The
// pick loads the customer, active or not, with its main address. The result is not cleared when
// the dialog is created (the facade's starts empty).
class TFormBuscaCliente : public TFormBuscaRegistro {
    Q_OBJECT
public:
    TFormBuscaCliente(QWidget* pai, bool somenteClientesComParcelasAbertas, std::optional<TCliente>& resultado);

protected:
    void Escolhe(int codigo) override;
    void Desiste() override { m_resultado.reset(); }

private:
    std::optional<TCliente>& m_resultado;
};

// The open dialog (set by the search facade before showing it).
extern QPointer<TFormBuscaCliente> FormBuscaCliente;
