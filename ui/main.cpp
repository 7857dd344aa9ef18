#include "TApplication.h"
#include "TForm1.h"

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    Application->SetIdentity(ZUNK_APP_ID, ZUNK_VERSION);
    Application->CreateForm(Form1);
    return Application->Run();
}
