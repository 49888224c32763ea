#pragma once
#include "dialogs/busca/FormBuscaRegistro.h"
#include "domain/pessoas/Fornecedor.h"

#include <QPointer>
#include <optional>

// Suppliers ("Pesquisar"): modes "Código" (equal code) and "Nome" (chosen at opening), the status
// box over dsAtivo and the count; a blank filter text adds no condition. The name column keeps its
// column name as title ("nmPessoa"). A click on a row leaves the focus in the list.
class TFormBuscaFornecedor : public TFormBuscaRegistro {
    Q_OBJECT
public:
    TFormBuscaFornecedor(QWidget* pai, std::optional<TFornecedor>& resultado);

protected:
    void Escolhe(int codigo) override;
    void Desiste() override { m_resultado.reset(); }

private:
    std::optional<TFornecedor>& m_resultado;
};

// The open dialog (set by the search facade before showing it).
extern QPointer<TFormBuscaFornecedor> FormBuscaFornecedor;
